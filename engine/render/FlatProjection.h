#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class Entity;
class Texture;

// A model drawn without the GPU: its meshes turned, lit flat by one light and sorted far to near,
// for pictures painted at load time and models shown on a canvas. The same model gives the same
// triangles wherever it is drawn.
struct FlatPiece {
  std::shared_ptr<const Mesh> mesh;
  Matrix4 transform{1.0f};  // into the model's space
  Color colour;
};
// x to the right, y up, z towards the viewer, in the model's units.
struct FlatTriangle {
  Vector3 a, b, c;
  Color colour;
};

// The light of every flat picture, for a lit scene that shows the same models alike: the share
// of a colour every face gets, and the direction towards the light (x to the right, y up, z
// towards the viewer), whose share is the rest.
inline constexpr float kFlatAmbient = 0.5f;
Vector3 FlatLight();

// The meshes of every mesh renderer under `root` (enabled or not), in root's space, each in its
// first material's colour times the mesh's vertex colours' mean.
std::vector<FlatPiece> FlatPiecesUnder(const Entity& root);
// The box around the pieces, in the model's space.
Bounds FlatBounds(const std::vector<FlatPiece>& pieces);
// The front faces of the pieces after `turn`, lit from the upper left front, far ones first.
std::vector<FlatTriangle> FlatTriangles(const std::vector<FlatPiece>& pieces, const Matrix4& turn);
// The triangles fitted into the picture (a `margin` pixels free on each side; a model narrower
// than `leastSpan` units is drawn as if it were that wide, so small ones stay small), drawn at
// twice the size and averaged down, then outlined `rim` pixels wide in `rimColour`.
void PaintFlat(Texture& picture, const std::vector<FlatTriangle>& triangles, int margin, int rim,
               const Color& rimColour, float leastSpan = 0);

}  // namespace engine
