# Front door of the build. `make run` builds the app alone (no tests,
# benchmarks or fuzz harnesses, no npm packages) and starts it in a window;
# `make test` installs the npm packages of packs/, builds everything in the
# sanitized test build, with warnings as errors, and runs every test.
JOBS ?= $(shell nproc)
BUILD ?= build
TEST_BUILD ?= build-test
# Every build compiles with clang, which tools/setup.sh installs
# (docs/architecture.md says why): `make test CXX_COMPILER=g++` builds with
# another compiler.
CXX_COMPILER ?= clang++

# Configures the build folder $(1) for the compiler $(2) with the options
# $(3). A folder set up with another compiler is configured afresh: CMake
# would otherwise drop the options given along with the change of compiler.
define configure
@fresh=; if [ -f $(1)/CMakeCache.txt ] && ! grep -qx "CMAKE_CXX_COMPILER:[A-Z]*=$$(command -v $(2))" $(1)/CMakeCache.txt; then fresh=--fresh; fi; \
cmake $$fresh -S . -B $(1) -DCMAKE_CXX_COMPILER=$(2) $(3) >/dev/null
endef

.PHONY: all setup setup-packs build run test test-build tsan fuzz screenshots bench check-scenes packs clean

all: build

# The Debian packages of every target.
setup:
	@bash tools/setup.sh

# The npm packages that build and check the add-on packs.
setup-packs: setup
	@bash tools/setup_packs.sh

# The app and what it needs to start: the player and its libraries.
build: setup
	$(call configure,$(BUILD),$(CXX_COMPILER),-DCMAKE_BUILD_TYPE=RelWithDebInfo)
	@cmake --build $(BUILD) --target addons -j $(JOBS)

run: build
	./$(BUILD)/addons $(ARGS)

test-build: setup-packs
	$(call configure,$(TEST_BUILD),$(CXX_COMPILER),-DCMAKE_BUILD_TYPE=Debug -DADDONS_SANITIZE=ON -DADDONS_WERROR=ON)
	@cmake --build $(TEST_BUILD) -j $(JOBS)

test: test-build
	@cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

# The tests again under ThreadSanitizer (tests/sanitizers/tsan.supp names
# what the font and display libraries do that it cannot see through).
TSAN_BUILD ?= build-tsan
tsan: setup
	$(call configure,$(TSAN_BUILD),$(CXX_COMPILER),-DCMAKE_BUILD_TYPE=Debug -DADDONS_TSAN=ON)
	@cmake --build $(TSAN_BUILD) -j $(JOBS)
	@cd $(TSAN_BUILD) && ctest --output-on-failure -j $(JOBS) -E '^(packs|assets|scenes|layers)\.'

# The fuzz targets (clang whatever CXX_COMPILER says, libFuzzer), each run
# for FUZZ_SECONDS.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz: setup
	$(call configure,$(FUZZ_BUILD),clang++,-DCMAKE_BUILD_TYPE=RelWithDebInfo -DADDONS_FUZZ=ON)
	@cmake --build $(FUZZ_BUILD) --target fuzz_targets -j $(JOBS)
	@bash tools/run_fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The add-on packages of assets/, built from their sources in packs/.
packs: setup-packs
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
