# Nozzle: build, run, test and benchmark. Every target installs missing Debian packages first.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps build run test bench fuzz clean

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

# Fuzz targets (clang, libFuzzer): each runs FUZZ_SECONDS on its seeds and a kept corpus, or
# FUZZ_RUNS inputs from a fixed seed.
FUZZ_SECONDS ?= 60
FUZZ_RUNS ?=
build/fuzz/CMakeCache.txt: | deps
	CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=Release -DNOZZLE_FUZZ=ON \
	  -DCMAKE_CXX_FLAGS_RELEASE="-O1 -gline-tables-only" -DCMAKE_C_FLAGS_RELEASE="-O1 -gline-tables-only"

fuzz: deps build/fuzz/CMakeCache.txt
	cmake --build build/fuzz -j $(JOBS) --target nozzle_fuzz
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_RUNS=$(FUZZ_RUNS) tools/run-fuzz build/fuzz

bench: deps build/release/CMakeCache.txt
	cmake --build build/release -j $(JOBS) --target nozzle_bench
	build/release/bench/nozzle_bench --benchmark_out=build/bench.json --benchmark_out_format=json $(ARGS)

clean:
	rm -rf build
