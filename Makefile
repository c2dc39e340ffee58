# Front door of the build. `make run` builds and starts the app in a window;
# `make test` builds the sanitized test build, with warnings as errors, and
# runs every test.
JOBS ?= $(shell nproc)
BUILD ?= build
TEST_BUILD ?= build-test

.PHONY: all setup build run test test-build tsan fuzz screenshots bench check-scenes packs clean

all: build

setup:
	@bash tools/setup.sh

build: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/addons $(ARGS)

test-build: setup
	@cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DADDONS_SANITIZE=ON -DADDONS_WERROR=ON >/dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS)

test: test-build
	@cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

# The tests again under ThreadSanitizer (tests/sanitizers/tsan.supp names
# what the font and display libraries do that it cannot see through).
TSAN_BUILD ?= build-tsan
tsan: setup
	@cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DADDONS_TSAN=ON >/dev/null
	@cmake --build $(TSAN_BUILD) -j $(JOBS)
	@cd $(TSAN_BUILD) && ctest --output-on-failure -j $(JOBS) -E '^(packs|assets|scenes|layers)\.'

# The fuzz targets (clang, libFuzzer), each run for FUZZ_SECONDS.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz: setup
	@bash tools/setup.sh fuzz
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DADDONS_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) --target fuzz_targets -j $(JOBS)
	@bash tools/run_fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The add-on packages of assets/, built from their sources in packs/.
packs: setup
	@python3 tools/build_packs.py

check-scenes: build
	./$(BUILD)/addons --check-scenes

screenshots: build
	@bash tools/screenshots.sh $(BUILD)/addons

# Every row of the performance table against its baseline, measured in
# the same run (bench/compare.py).
bench: build
	@cmake --build $(BUILD) --target benchmarks bench_probes -j $(JOBS)
	@python3 bench/compare.py $(BUILD) $(CURDIR)

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD)
