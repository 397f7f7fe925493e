# The two everyday commands:
#   make run   - installs what is missing, builds, writes a demo game and starts the editor
#   make test  - installs what is missing, builds and runs every test
.PHONY: run test deps configure build bench asan-test fuzz fuzz-nightly clean

JOBS ?= 2
BUILD := build
EDITOR := $(BUILD)/src/app/save-editor
DEMO := $(BUILD)/src/app/demo-game
FUZZ_SECONDS ?= 30

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake --preset default >/dev/null

build: configure
	@cmake --build --preset default -j $(JOBS)

run: build
	@test -e $(DEMO)/Save/save2.sav || $(BUILD)/tools/make_demo_game $(DEMO)
	@echo "Demo game: $(DEMO) (open $(DEMO)/Save/save1.sav or save2.sav)"
	@$(EDITOR)

test: build
	@ctest --preset default -j $(JOBS)

bench: build
	@$(BUILD)/bench/editor_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

asan-test: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@scripts/run-fuzzers.sh $(FUZZ_SECONDS)

# The long run: ten minutes a target.
fuzz-nightly:
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=600

clean:
	rm -rf build build-asan build-fuzz
