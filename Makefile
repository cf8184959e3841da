# The two commands of the README, and the few around them.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ARGS ?=

.PHONY: deps configure build play test bench test-sanitize clean

deps:
	@bash scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

play: build
	cd $(BUILD) && ./velkaro $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target bench_all
	cd $(BUILD) && for b in bench/bench_*; do ./$$b; done

test-sanitize:
	$(MAKE) test BUILD=build-sanitize CMAKE_FLAGS="-DVELKARO_SANITIZE=ON -DVELKARO_BENCH=OFF $(CMAKE_FLAGS)"

clean:
	rm -rf build build-sanitize
