# The README's commands. Each one installs what is missing, then builds Release into build/.
.PHONY: play test build deps configure asan fuzz clean

JOBS ?= $(shell nproc)

play: build
	./build/sunpatch

test: build
	ctest --preset release

build: configure
	cmake --build --preset release -j $(JOBS)

configure: deps
	cmake --preset release >/dev/null

deps:
	bash scripts/install-deps

# The whole suite again under address and undefined-behaviour sanitizers.
asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

# Builds the libFuzzer targets with clang (see fuzz/README.md).
fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)

clean:
	rm -rf build build-debug build-asan build-fuzz
