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

# A sample Dock and sample applications, so that running never touches your own files.
sample: build
	@scripts/make-sample.sh $(SAMPLE_DIR)

# Every path the program would take from the system points into the sample folder.
SAMPLE_ENV = MOORVANE_DOCK_PLIST=$(SAMPLE_DIR)/com.apple.dock.plist \
	MOORVANE_APPLICATION_DIRS=$(CURDIR)/sample/Applications \
	XDG_DATA_HOME=$(abspath $(SAMPLE_DIR))/data \
	XDG_CONFIG_HOME=$(abspath $(SAMPLE_DIR))/config

run: sample
	@$(SAMPLE_ENV) sh -c '$(BUILD_DIR)/moorvane status && echo && $(BUILD_DIR)/moorvane list'
	@echo
	@echo "Moorvane now runs on the sample until you press Ctrl+C. From another terminal, try:"
	@# Switching reaches the running application over the session bus; reading and quitting
	@# need none, so a machine without a desktop gets hints that work there.
	@if [ -n "$$DBUS_SESSION_BUS_ADDRESS" ] || [ -S "$${XDG_RUNTIME_DIR:-/nonexistent}/bus" ]; then \
		echo "  $(SAMPLE_ENV) $(BUILD_DIR)/moorvane next"; \
	else \
		echo "  $(SAMPLE_ENV) $(BUILD_DIR)/moorvane status"; \
	fi
	@echo "  $(SAMPLE_ENV) $(BUILD_DIR)/moorvane quit"
	@echo
	@$(SAMPLE_ENV) $(BUILD_DIR)/moorvane

bench: build
	@bench/run.sh $(BUILD_DIR)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD_DIR)
