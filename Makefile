# The two commands of the README, and the few around them. `make` builds the game; `make play` builds the
# game and its data (no tests, no benchmarks) and starts it; `make test` builds everything and runs the
# tests. Each target first installs the Debian packages its set needs (scripts/install-deps).
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ARGS ?=
PREFIX ?= /usr/local

# A build folder made for playing leaves the tests and benchmarks out; one configured before keeps what
# it has, so that `make play` after `make test` does not throw the tests away.
CONFIGURED := $(wildcard $(BUILD)/CMakeCache.txt)
FIRST_TIME = $(if $(CONFIGURED),,$(1))
CONFIGURE = cmake -S . -B $(BUILD)

.PHONY: game play test bench install test-sanitize soak fuzz clean gunner-view-picture

game:
	@bash scripts/install-deps play
	$(CONFIGURE) $(call FIRST_TIME,-DVELKARO_TESTS=OFF -DVELKARO_BENCH=OFF) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target velkaro

play: game
	cd $(BUILD) && ./velkaro $(ARGS)

test:
	@bash scripts/install-deps test
	$(CONFIGURE) -DVELKARO_TESTS=ON $(call FIRST_TIME,-DVELKARO_BENCH=OFF) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench:
	@bash scripts/install-deps bench
	$(CONFIGURE) -DVELKARO_BENCH=ON $(call FIRST_TIME,-DVELKARO_TESTS=OFF) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target bench_all
	cd $(BUILD) && for b in bench/bench_*; do ./$$b; done

# The README's picture of the gunner's view, made by the game itself.
gunner-view-picture: game
	bash scripts/gunner-view-picture $(BUILD) docs/gunner-view.png

install: game
	cmake --install $(BUILD) --prefix $(PREFIX)

test-sanitize:
	$(MAKE) test BUILD=$(BUILD)-sanitize CMAKE_FLAGS="-DVELKARO_SANITIZE=ON -DVELKARO_BENCH=OFF $(CMAKE_FLAGS)"

# A hundred thousand frames of the whole loop, checked for flat memory and resources (over a minute).
soak:
	@bash scripts/install-deps test
	$(CONFIGURE) -DVELKARO_TESTS=ON $(call FIRST_TIME,-DVELKARO_BENCH=OFF) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target velkaro soak_test
	cd $(BUILD) && VELKARO_SOAK=1 ctest --output-on-failure -L soak

# Every reader of outside bytes under libFuzzer for FUZZ_SECONDS each, FUZZ_FORK processes at once (README).
FUZZ_SECONDS ?= 60
FUZZ_FORK ?= 0
fuzz:
	@bash scripts/install-deps fuzz
	bash fuzz/run $(BUILD)-fuzz $(FUZZ_SECONDS) $(FUZZ_FORK)

clean:
	rm -rf $(BUILD) $(BUILD)-sanitize $(BUILD)-fuzz
