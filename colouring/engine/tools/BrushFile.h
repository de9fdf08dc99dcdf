#pragma once
// Brushes described in files (JSON under the resources, "Brushes/<name>"), so a designer can change
// how a tool feels without code: its name, base and smallest swatch size, tip picture and the chain
// of filters from the filter kit with their numbers.
//
//   { "name": "Pencil", "baseSize": [28, 28], "minSize": [1, 1],
//     "tip": { "kind": "grain", "size": 48, "softness": 0.25, "amount": 0.45, "seed": 7 },
//     "filters": [ { "type": "LinearInterpolator", "spacing": 3 },
//                  { "type": "BindColorToLineConfig" }, { "type": "BindScaleToLineConfig" },
//                  { "type": "SetReadyAllPointsExceptLast" }, { "type": "SetLastPointReadyToApply" },
//                  { "type": "RenderSwatch" } ] }
//
// A "tip" may name a picture file instead: { "picture": "Brushes/Tips/Chalk" }. RenderSwatch draws
// with the tip ("material": "swatch", with "mask": true for the mask variant), with nothing but
// the colour ("fill", for the bucket) or with a stamp picture given later ("stamp"). A filter of an
// unknown type, or a number of the wrong kind, is logged and left out.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "colouring/engine/tools/Brush.h"

namespace Chromix::Tools {

// The brush of a description; null (and logged) when it has no filters it can build.
[[nodiscard]] std::unique_ptr<Brush> BrushFromJson(const nlohmann::json& description, std::string_view source);
// The brush of a resource file; null (and logged) when the file is missing or unreadable.
[[nodiscard]] std::unique_ptr<Brush> LoadBrush(std::string_view resourcePath);

}  // namespace Chromix::Tools
