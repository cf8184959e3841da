// How many textures, sprites, meshes and sound buffers the layer has handed out and not yet seen
// released. A scene that gives back everything it took leaves the counts where they were, which is what
// long runs check (the trace carries them).
//
// Each resource class holds a LiveToken of its kind as a member: made with the object (copies included),
// gone with it.
#pragma once

enum class LiveKind { TEXTURE, SPRITE, MESH, SOUND_BUFFER, KIND_COUNT };

struct LiveResourceCounts {
    int textures = 0;
    int sprites = 0;
    int meshes = 0;
    int soundBuffers = 0;
};

LiveResourceCounts CountLiveResources();

// Layer-internal.
void AddLiveResource(LiveKind kind, int delta);

template <LiveKind KIND> class LiveToken {
public:
    LiveToken() { AddLiveResource(KIND, 1); }
    LiveToken(const LiveToken&) { AddLiveResource(KIND, 1); }
    LiveToken& operator=(const LiveToken&) { return *this; }
    ~LiveToken() { AddLiveResource(KIND, -1); }
};
