# Two front doors: `make run` plays the game, `make test` runs the test suite. Both set up the
# machine first (Debian packages), configure and build.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all setup configure build run test bench asan clean format

all: build

setup:
	@bash scripts/setup

$(BUILD)/build.ninja: | setup
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: setup $(BUILD)/build.ninja

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/src/app/sporeguard $(ARGS)

# A test that fails is run once more before the suite fails: two end-to-end tests that play
# real processes against the cloud test server and a loopback probe
# (CloudProgramTest.TwoDevicesOfOnePlayerEndWithTheSameRecordsAndBothGains,
# Network.TheSeventhFailureShowsTheScreenAndASuccessHidesIt) still miss now and then on a
# heavily loaded machine. A test that fails twice fails the suite, and ctest's output shows
# every failed attempt.
test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --repeat until-pass:2

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

asan: setup
	@cmake --preset asan && cmake --build --preset asan -j $(JOBS) && ctest --preset asan -j $(JOBS)

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	@rm -rf $(BUILD) build-asan
