#pragma once
// Turns the picture inside a mesh while its grid points stay in place: the game's water wheels and other
// turning parts.

namespace Corvane {
class Mesh;
}

// Turns the texture coordinates of every grid point by speed x time radians about a pivot inside the
// mesh's source rectangle, at fractions (fx, fy) of its width and height. Nothing happens for a mesh
// without a grid or an image without size.
void RotateSpriteMesh(Corvane::Mesh* mesh, float speed, float time, float fx, float fy);
