// Models and their pictures read ahead of their loads (load_ahead.h, LoadModelAhead in mesh.h).
#include "platform/load_ahead.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "platform/mesh.h"

namespace {

// Decoding a terrain's pictures takes a few threads; more would only crowd a busy machine.
constexpr unsigned PICTURE_THREADS = 4;

using Stamp = std::pair<std::int64_t, std::int64_t>; // modification time in ns, size in bytes

// False when there is no regular file at `path`.
bool StampOf(const std::string& path, Stamp* stamp) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    *stamp = {std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
              std::int64_t(info.st_size)};
    return true;
}

// "./data/x/../y.png" and "data/y.png" are one file.
std::string KeyOf(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().string();
}

template <typename Made> struct Pending {
    Stamp stamp;
    std::future<MadeAhead<Made>> result;
};

struct AheadState {
    std::mutex lock;
    std::map<std::string, Pending<XFileScene>> models;
    std::map<std::string, Pending<ImagePixels>> pictures;
    std::vector<std::thread> threads;

    // At exit nothing may still be decoding into what is being destroyed.
    ~AheadState() {
        for (std::thread& thread : threads)
            if (thread.joinable()) thread.join();
    }
};

AheadState& State() {
    static AheadState state;
    return state;
}

template <typename Made>
bool Take(std::map<std::string, Pending<Made>>& pending, const char* path, MadeAhead<Made>* out) {
    std::future<MadeAhead<Made>> result;
    Stamp stamp;
    {
        std::lock_guard<std::mutex> guard(State().lock);
        auto found = pending.find(KeyOf(path));
        if (found == pending.end()) return false;
        result = std::move(found->second.result);
        stamp = found->second.stamp;
        pending.erase(found);
    }
    Stamp now;
    if (!StampOf(path, &now) || now != stamp) return false;
    *out = result.get();
    return true;
}

// The pictures the scene's materials name, each once, as the mesh loader will spell them.
std::vector<std::string> PicturesOf(const XFileScene& scene, const std::string& textureFolder) {
    std::set<std::string> seen;
    std::vector<std::string> paths;
    for (const XFileMesh& mesh : scene.meshes)
        for (const XFileMaterial& material : mesh.materials)
            if (material.hasTexture && !material.textureFilename.empty()) {
                std::string path = textureFolder + material.textureFilename;
                if (seen.insert(KeyOf(path)).second) paths.push_back(path);
            }
    return paths;
}

// Registers every picture before the model is handed out, so that the loader, which takes the model
// first, finds each of its pictures already pending.
std::vector<std::pair<std::string, std::promise<MadeAhead<ImagePixels>>>>
RegisterPictures(const std::vector<std::string>& paths) {
    std::vector<std::pair<std::string, std::promise<MadeAhead<ImagePixels>>>> work;
    std::lock_guard<std::mutex> guard(State().lock);
    for (const std::string& path : paths) {
        Stamp stamp;
        std::string key = KeyOf(path);
        if (!StampOf(path, &stamp) || State().pictures.count(key)) continue;
        std::promise<MadeAhead<ImagePixels>> promise;
        State().pictures[key] = {stamp, promise.get_future()};
        work.emplace_back(path, std::move(promise));
    }
    return work;
}

void DecodePictures(std::vector<std::pair<std::string, std::promise<MadeAhead<ImagePixels>>>>& work) {
    std::atomic<std::size_t> next{0};
    auto decode = [&] {
        for (std::size_t i; (i = next++) < work.size();) {
            MadeAhead<ImagePixels> picture;
            picture.ok = LoadImageFile(work[i].first.c_str(), &picture.made, &picture.error);
            work[i].second.set_value(std::move(picture));
        }
    };
    std::vector<std::thread> helpers;
    const unsigned threads = std::min<unsigned>(PICTURE_THREADS, unsigned(work.size()));
    for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(decode);
    decode();
    for (std::thread& helper : helpers) helper.join();
}

void ReadModel(const std::string& path, const std::string& textureFolder,
               std::promise<MadeAhead<XFileScene>> promise) {
    MadeAhead<XFileScene> model;
    model.ok = ReadXFileFromPath(path.c_str(), model.made, model.error);
    auto pictures =
        RegisterPictures(model.ok ? PicturesOf(model.made, textureFolder) : std::vector<std::string>{});
    promise.set_value(std::move(model));
    DecodePictures(pictures);
}

} // namespace

void LoadModelAhead(const std::string& path, const std::string& textureFolder) {
    Stamp stamp;
    if (!StampOf(path, &stamp)) return; // the loader says what is wrong with it
    std::promise<MadeAhead<XFileScene>> promise;
    std::lock_guard<std::mutex> guard(State().lock);
    std::string key = KeyOf(path);
    if (State().models.count(key)) return;
    State().models[key] = {stamp, promise.get_future()};
    State().threads.emplace_back(ReadModel, path, textureFolder, std::move(promise));
}

bool TakeModelMadeAhead(const char* path, MadeAhead<XFileScene>* model) {
    return Take(State().models, path, model);
}

bool TakePictureMadeAhead(const char* path, MadeAhead<ImagePixels>* picture) {
    return Take(State().pictures, path, picture);
}
