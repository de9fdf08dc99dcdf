#pragma once
namespace Content::Scenes {
// The road repair scene ("PutRightDetails") and its level templates ("PutRightDetails/...").
void RegisterRoadRepair();
void RegisterRoadRepairTemplates();
}  // namespace Content::Scenes
