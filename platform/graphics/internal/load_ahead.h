// Private to the layer (but for LoadModelAhead and LoadFolderAhead in mesh.h): model files and pictures,
// read and decoded on threads of the layer's own while the main thread goes on with its start-up.
//
// A later load of one of those files takes what was made here, waiting for it when it is still being
// made, instead of reading the file itself; each is handed out once (the loaders keep their own copy for
// the run). A file whose modification time or size changed since is left to the loader, and so is one
// that was never asked for ahead. What nobody took is dropped at exit, after the threads have finished.
#pragma once

#include <string>

#include "platform/files/image_file.h"
#include "platform/files/xfile_reader.h"

// What was made ahead of one file: the loader's own answer, success or its reason.
template <typename Made> struct MadeAhead {
    bool ok = false;
    Made made;
    std::string error;
};

// False when nothing was made ahead for `path` (as spelled by the loader, "./" and all).
bool TakeModelMadeAhead(const char* path, MadeAhead<XFileScene>* model);
bool TakePictureMadeAhead(const char* path, MadeAhead<ImagePixels>* picture);
