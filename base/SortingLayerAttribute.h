#pragma once
// Marks a text field as the name of a sorting layer, so that an editor can offer the layers to
// choose from. Nothing reads it while the game runs.
struct SortingLayerAttribute {};
