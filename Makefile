# The two commands of the README, and the few around them. `make` builds the game; `make play` builds the
# game and its data (no tests, no benchmarks) and starts it; `make test` builds everything and runs the
# tests. The targets that set up a machine (play, test, bench, fuzz, soak, deb and the pictures) first
# install the Debian packages their set needs (scripts/install-deps names them before it installs
# anything); VELKARO_NO_INSTALL=1 leaves that out. `make`, `make install` and cmake itself never install
# packages.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ARGS ?=
PREFIX ?= /usr/local

# A build folder made for playing leaves the tests out; one configured before keeps what it has, so that
# `make play` after `make test` does not throw the tests away.
CONFIGURED := $(wildcard $(BUILD)/CMakeCache.txt)
FIRST_TIME = $(if $(CONFIGURED),,$(1))
CONFIGURE = cmake -S . -B $(BUILD)
INSTALL_DEPS = @bash scripts/install-deps

define BUILD_GAME
	$(CONFIGURE) $(call FIRST_TIME,-DBUILD_TESTING=OFF) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target velkaro
endef

.PHONY: game play test bench install test-sanitize soak fuzz clean screenshots gunner-view-picture deb

game:
	$(BUILD_GAME)

play:
	$(INSTALL_DEPS) play
	$(BUILD_GAME)
	cd $(BUILD) && ./velkaro $(ARGS)

test:
	$(INSTALL_DEPS) test
	$(CONFIGURE) -DBUILD_TESTING=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench:
	$(INSTALL_DEPS) bench
	$(CONFIGURE) -DVELKARO_BENCH=ON $(call FIRST_TIME,-DBUILD_TESTING=OFF) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target bench_all
	cd $(BUILD) && for b in bench/bench_*; do ./$$b; done

# The metainfo's screenshots (docs/screenshots/), the README's picture of the gunner's view among them,
# made by the game itself.
screenshots gunner-view-picture:
	$(INSTALL_DEPS) play
	$(BUILD_GAME)
	bash scripts/screenshots $(BUILD) docs/screenshots

install: game
	cmake --install $(BUILD) --prefix $(PREFIX)

# Built with debug information, so that a sanitizer's report names the lines it found.
test-sanitize:
	$(MAKE) test BUILD=$(BUILD)-sanitize CMAKE_FLAGS="-DVELKARO_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)"

# A hundred thousand frames of the whole loop, checked for flat memory and resources (over a minute).
soak:
	$(INSTALL_DEPS) test
	$(CONFIGURE) -DBUILD_TESTING=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target velkaro soak_test
	cd $(BUILD) && VELKARO_SOAK=1 ctest --output-on-failure -L soak

# Every reader of outside bytes under libFuzzer for FUZZ_SECONDS each, FUZZ_FORK processes at once (README).
FUZZ_SECONDS ?= 60
FUZZ_FORK ?= 0
fuzz:
	$(INSTALL_DEPS) fuzz
	bash fuzz/run $(BUILD)-fuzz $(FUZZ_SECONDS) $(FUZZ_FORK)

# The Debian packages (debian/), built and checked as a distribution would; they are written beside the
# source folder, as dpkg-buildpackage does.
deb:
	$(INSTALL_DEPS) deb
	dpkg-buildpackage -us -uc -b
	lintian --info ../velkaro_$$(dpkg-parsechangelog -S Version)_$$(dpkg-architecture -q DEB_HOST_ARCH).changes

clean:
	rm -rf $(BUILD) $(BUILD)-sanitize $(BUILD)-fuzz
