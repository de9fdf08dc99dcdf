/*
 * Formats a stroke point as text, giving both the raw basePointId and the result of BasePointId(),
 * which is -1 for a point that is not a base point.
 */
#include "colouring/engine/tools/Point.h"

#include <fmt/format.h>

namespace Chromix::Tools {

std::string Point::ToString() const {
    return fmt::format(
        "[Point: Pos=({:.2f}, {:.2f}), Sz=({:.2f}, {:.2f}), Vlcty={}, Rot={}, Scale={}, Time={}, Status={}, basePointId={}, "
        "IsBasePoint={}, BasePointId={}, IsFirstBasePointFromInput={}]",
        Position.x, Position.y, Size.x, Size.y, Velocity, Rotation, Scale, Time, static_cast<int>(Status), basePointId,
        IsBasePoint, BasePointId(), IsFirstBasePointFromInput());
}

}  // namespace Chromix::Tools
