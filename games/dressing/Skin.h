#pragma once
// An outfit: which attachment each named slot of a skeleton shows, in authored order.
#include <string>
#include <utility>
#include <vector>

namespace Dressing {

class Skin {
public:
    class SlotAttachment {
    public:
        SlotAttachment() = default;
        SlotAttachment(std::string slot, std::string attachment) : m_Slot(std::move(slot)), m_Attachment(std::move(attachment)) {}
        [[nodiscard]] const std::string& Slot() const { return m_Slot; }
        [[nodiscard]] const std::string& Attachment() const { return m_Attachment; }

        std::string m_Slot;        // a slot of the skeleton
        std::string m_Attachment;  // the attachment to show in it
    };

    [[nodiscard]] const std::vector<SlotAttachment>& SlotAttachments() const { return m_SlotAttachments; }

    std::vector<SlotAttachment> m_SlotAttachments;
};

}  // namespace Dressing
