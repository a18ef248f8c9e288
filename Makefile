# Two commands for a newcomer: `make run` and `make test`. Each installs what is missing,
# builds, and does its job.

BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
SAMPLE_DIR := $(BUILD_DIR)/sample

.PHONY: all deps configure build test run sample bench format clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR)

test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure --timeout 300

# A sample Mac (applications, a home folder, the Dock's preferences, a library of three
# docks) in its own folder, so that running never touches your own files.
sample: build
	@scripts/make-sample.sh $(BUILD_DIR) $(SAMPLE_DIR)

# Moorvane and a stand-in Dock on the sample Mac, until Ctrl+C.
run: build
	@scripts/run-sample.sh $(BUILD_DIR) $(SAMPLE_DIR)

bench: build
	@bench/run.sh $(BUILD_DIR)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD_DIR)
