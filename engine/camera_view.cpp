// The camera's view (camera_view.h). Constant-initialised: the battle camera's constructor, in another
// file, writes them while the globals are being built, and must not find them built again after it.
#include "engine/camera_view.h"

constinit float g_CameraPitch = 0;
constinit float g_CameraYaw = 0;
constinit float g_ViewPitch = 0;
constinit D3DXMATRIX g_CameraOrientation;
