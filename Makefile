# Two commands for a newcomer: `make run` and `make test`. Each installs what is missing,
# builds, and does its job.

BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
SAMPLE_DIR := $(BUILD_DIR)/sample
SANITIZE_DIR := $(BUILD_DIR)-sanitize

.PHONY: all deps configure build test test-sanitize run sample bench format clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR)

# The suite, then the suite again under AddressSanitizer and UBSan.
test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure --timeout 300
	@$(MAKE) --no-print-directory test-sanitize

# Its own build folder, with clang, so that the fuzz targets are libFuzzer programs there and
# get a short run over their corpus. Any finding fails the test that made it; leaks are
# looked for everywhere, and only stacks wholly inside other projects' libraries are let go.
test-sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
		-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DMOORVANE_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE_DIR)
	@ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
		UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0 \
		ctest --test-dir $(SANITIZE_DIR) --output-on-failure --timeout 900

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
	@rm -rf $(BUILD_DIR) $(SANITIZE_DIR)
