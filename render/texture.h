// The demo's one texture: the texture image (render/texture_image.h) uploaded with every mipmap
// level and left bound for the whole run.
#pragma once

// Creates and binds the texture, or ends the process with status -1 if the mipmaps fail.
void buildTexture();
