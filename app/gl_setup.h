// The GL state that stays fixed for the whole run, and the viewport and projection that follow
// the window's size.
#pragma once

void initGraphics(int width, int height);
void onReshape(int width, int height);
