#pragma once
// A brush: a chain of filter nodes that turns a line's points into paint. After every input sample
// the line's context goes to the start filter; each filter edits the points, hands the context on,
// and may tidy up (its finalizer) after the rest of the chain has run.
#include <memory>
#include <string>
#include <vector>

#include "colouring/engine/tools/BrushContext.h"
#include "engine/core/Math.h"

namespace Chromix::Tools {

class IFilter {
public:
    virtual ~IFilter() = default;
    std::string name;
    virtual void Apply(BrushContext& context) = 0;
};

class FilterWithNextNode : public IFilter {
public:
    IFilter* NextFilter = nullptr;  // a node of the same brush
    // The body; when it returns true the next filter runs. The finalizer runs either way, after the
    // whole rest of the chain (so finalizers run in reverse chain order).
    void Apply(BrushContext& context) override;
    virtual bool FilterBody(BrushContext& context) = 0;
    virtual void FilterFinalizer(BrushContext& /*context*/) {}
};

enum class BrushPropertyType : int { Fixed = 0, Adjustable = 1 };

struct BrushFloatProperty {
    BrushPropertyType PropertyType = BrushPropertyType::Fixed;
    float Value = 1;
};

struct SpacingProperty : BrushFloatProperty {
    // The fixed value, or the tool's spacing for adjustable brushes.
    [[nodiscard]] float GetSpacingValue(const BrushContext& context) const;
};

class Brush {
public:
    std::string name;
    std::vector<std::unique_ptr<IFilter>> Filters;  // the nodes of this brush
    IFilter* StartFilter = nullptr;
    Engine::Vector2 MinSize{1, 1};       // smallest swatch, world units
    Engine::Vector2 BaseSize{100, 100};  // size of every new input point

    // Appends a node and links it after the previous one; the first becomes the start filter.
    template <class T, class... A>
    T* Add(A&&... args) {
        auto f = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = f.get();
        if (!Filters.empty())
            if (auto* prev = dynamic_cast<FilterWithNextNode*>(Filters.back().get())) prev->NextFilter = raw;
        if (!StartFilter) StartFilter = raw;
        Filters.push_back(std::move(f));
        return raw;
    }
};

}  // namespace Chromix::Tools
