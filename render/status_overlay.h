// The flat overlay over the cube: six mode lines at the bottom left, and the frame-rate line
// on a translucent panel near the top left.
#pragma once

// Expects GL_MODELVIEW current; returns with GL_PROJECTION current, the projection restored,
// an identity model-view matrix, and texturing, lighting and the depth test disabled.
void drawStatusOverlay();
