# Nozzle: build, run, test and benchmark. Every target installs missing Debian packages first.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps build run test bench clean

deps:
	@tools/install-deps

build/release/CMakeCache.txt: | deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release

build: deps build/release/CMakeCache.txt
	cmake --build build/release -j $(JOBS) --target nozzle

run: build
	build/release/nozzle $(ARGS)

build/asan/CMakeCache.txt: | deps
	cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DNOZZLE_SANITIZE=ON

test: deps build/asan/CMakeCache.txt
	tools/check-layers
	cmake --build build/asan -j $(JOBS)
	cd build/asan && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: deps build/release/CMakeCache.txt
	cmake --build build/release -j $(JOBS) --target nozzle_bench
	build/release/bench/nozzle_bench

clean:
	rm -rf build
