// Runs independent generator steps on all cores. Each step writes its own files and draws from its own
// seeds, so the bytes do not depend on the order in which the steps finish.
#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace datagen {

inline void RunAll(const std::vector<std::function<void()>>& steps) {
    std::atomic<std::size_t> next{0};
    unsigned n =
        std::max(1u, std::min(std::thread::hardware_concurrency(), static_cast<unsigned>(steps.size())));
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < n; ++i)
        pool.emplace_back([&] {
            for (std::size_t k = next++; k < steps.size(); k = next++) steps[k]();
        });
    for (std::thread& t : pool) t.join();
}

} // namespace datagen
