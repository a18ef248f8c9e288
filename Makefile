# Two commands for a newcomer: `make run` and `make test`. Each installs what is missing,
# builds, and does its job.

BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
SAMPLE_DIR := $(BUILD_DIR)/sample
SANITIZE_DIR := $(BUILD_DIR)-sanitize
JOBS ?= $(shell nproc)
# Another checkout's objects come from ccache too: paths below the checkout's parent are
# hashed relative to it.
export CCACHE_BASEDIR ?= $(abspath $(CURDIR)/..)

# What a build needs is checked once, and again only when the list of packages changes; the
# build folders are configured once, after which Ninja re-runs CMake itself when a
# CMakeLists.txt changes. `make deps` checks the packages again whenever it is asked.
DEPS_STAMP := $(BUILD_DIR)/.packages-installed

.PHONY: all deps configure build test test-suite test-sanitize run sample bench format clean

all: build

deps:
	@scripts/install-deps.sh
	@mkdir -p $(BUILD_DIR) && touch $(DEPS_STAMP)

$(DEPS_STAMP): scripts/install-deps.sh
	@scripts/install-deps.sh
	@mkdir -p $(BUILD_DIR) && touch $@

$(BUILD_DIR)/build.ninja: | $(DEPS_STAMP)
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

$(SANITIZE_DIR)/build.ninja: | $(DEPS_STAMP)
	@cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
		-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DMOORVANE_SANITIZE=ON >/dev/null

configure: $(BUILD_DIR)/build.ninja

# A build's hundreds of lines go to a log beside it, shown only when it fails.
quiet_build = log=$(1)/build.log; cmake --build $(1) $(2) >$$log 2>&1 || \
	{ tail -n 60 $$log >&2; echo "The build failed; its whole output is in $$log" >&2; exit 1; }

build: configure
	@$(call quiet_build,$(BUILD_DIR))

# The suite, then the suite again under AddressSanitizer and UBSan. Every test runs in a PID
# namespace of its own where the machine allows it, so they run side by side.
test: build
	@$(MAKE) --no-print-directory test-suite
	@$(MAKE) --no-print-directory test-sanitize

test-suite:
	@ctest --test-dir $(BUILD_DIR) --progress --output-on-failure --timeout 300 -j $(JOBS)

# Its own build folder, with clang, so that the fuzz targets are libFuzzer programs there and
# get a short run over their corpus. Any finding fails the test that made it; leaks are
# looked for everywhere, and only stacks wholly inside other projects' libraries are let go.
test-sanitize: $(SANITIZE_DIR)/build.ninja
	@echo "Building again with AddressSanitizer and UBSan in $(SANITIZE_DIR)/"
	@$(call quiet_build,$(SANITIZE_DIR))
	@ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
		UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0 \
		ctest --test-dir $(SANITIZE_DIR) --progress --output-on-failure --timeout 900 -j $(JOBS)

# A sample Mac (applications, a home folder, the Dock's preferences, a library of three
# docks) in its own folder, so that running never touches your own files.
sample: build
	@scripts/make-sample.sh $(BUILD_DIR) $(SAMPLE_DIR)

# Moorvane and a stand-in Dock on the sample Mac, until Ctrl+C; with DOCK=gnome, Moorvane and
# a GNOME Shell of its own with Dash to Dock instead; with DOCK=plank, Moorvane and a Plank of
# its own.
DOCK ?= mac
run: build
ifeq ($(DOCK),gnome)
	@scripts/run-gnome.sh $(BUILD_DIR) $(BUILD_DIR)/gnome-sample $(SAMPLE_DIR)
else ifeq ($(DOCK),plank)
	@scripts/run-plank.sh $(BUILD_DIR) $(BUILD_DIR)/plank-sample
else
	@scripts/run-sample.sh $(BUILD_DIR) $(SAMPLE_DIR)
endif

bench: build
	@$(call quiet_build,$(BUILD_DIR),--target benchmarks)
	@bench/run.sh $(BUILD_DIR)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD_DIR) $(SANITIZE_DIR)
