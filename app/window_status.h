// Drawing stops while the window is hidden and starts again when it shows.
#pragma once

// The GLUT window-status callback. GLUT_HIDDEN (unmapped, iconified) takes the idle callback
// away and pauses the frame count; any other state brings both back. A window that is only
// covered goes on drawing, as one partly covered does.
void onWindowStatus(int state);
