#pragma once
// The row of blank pages: as many show as the child has asked for (three at first), up to the
// row's length; the plus button asks for one more.
#include "engine/core/Component.h"

class BlankPagesController : public Engine::Component {
public:
    int _defaultCount = 3;
    int _maxCount = 10;  // children 1.._maxCount are the pages; child 0 is the plus button
    void OnEnable() override;
    void AddPage();
    void UpdateBlanks();
    [[nodiscard]] int OpenPagesCount() const { return _openPagesCount; }

private:
    int _openPagesCount = 0;
};
