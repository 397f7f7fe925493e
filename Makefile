# The two everyday commands:
#   make run   - installs what is missing, builds the editor, writes a demo game and starts it
#   make test  - installs what is missing, builds everything and runs every test
#   make translations - adds the sources' new texts to translations/save-editor_zh_TW.ts
# The Debian package:
#   make deb       - builds dist/save-editor_<version>_<architecture>.deb
#   make deb-test  - checks it (lintian, validators, apt) and starts the program it holds
# The Windows program:
#   make windows       - cross-builds dist/save-editor-<version>-windows-x64.zip
#   make windows-test  - runs its tests and an edit road of the zipped program under Wine
.PHONY: run test deps configure build translations bench asan-test fuzz fuzz-nightly clean \
	deb deb-test windows-deps windows windows-test

JOBS ?= 2
BUILD := build
EDITOR := $(BUILD)/src/app/save-editor
DEMO := $(BUILD)/src/app/demo-game
FUZZ_SECONDS ?= 30

# Where the third-party builds for Windows are kept, outside the clone.
SAVE_EDITOR_WINDOWS_CACHE ?= $(or $(XDG_CACHE_HOME),$(HOME)/.cache)/save-editor-windows
export SAVE_EDITOR_WINDOWS_CACHE
# The third-party source tarballs, when a folder holds them; otherwise they are fetched.
SAVE_EDITOR_THIRD_PARTY ?= $(abspath $(wildcard ../shared/third-party))
export SAVE_EDITOR_THIRD_PARTY
VERSION := $(shell grep -o 'SaveEditor VERSION [0-9.]*' CMakeLists.txt | cut -d' ' -f3)
WINDOWS_ZIP := dist/save-editor-$(VERSION)-windows-x64.zip

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake --preset default >/dev/null

build: configure
	@cmake --build --preset default -j $(JOBS)

# Only what it starts: the editor and the writer of the demo game, not the tests.
run: configure
	@cmake --build --preset default -j $(JOBS) --target save-editor make_demo_game
	@test -e $(DEMO)/Save/save2.sav || $(BUILD)/tools/make_demo_game $(DEMO)
	@echo "Demo game: $(DEMO) (open $(DEMO)/Save/save1.sav or save2.sav)"
	@$(EDITOR)

test: build
	@ctest --preset default -j $(JOBS)

# Brings translations/save-editor_zh_TW.ts up to date with the texts of the sources: new texts
# come in unfinished, to be translated before the tests pass again.
translations: configure
	@cmake --build --preset default --target update_translations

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

# Debian's build flags, hardening included, for the program of the package.
DEB_FLAGS := DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get

deb:
	@scripts/install-deps.sh deb
	@cmake --preset deb \
		-DCMAKE_CXX_FLAGS="$$($(DEB_FLAGS) CPPFLAGS) $$($(DEB_FLAGS) CXXFLAGS)" \
		-DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_FLAGS) LDFLAGS)" >/dev/null
	@cmake --build --preset deb -j $(JOBS)
	@cpack --preset deb

deb-test: deb
	@cmake --build --preset deb -j $(JOBS) --target make_demo_game
	@scripts/check-deb.sh dist/save-editor_$(VERSION)_$$(dpkg --print-architecture).deb \
		build-deb/tools/make_demo_game

windows-deps:
	@scripts/install-deps.sh windows
	@JOBS=$(JOBS) scripts/build-windows-deps.sh

windows: windows-deps
	@cmake --preset windows >/dev/null
	@cmake --build --preset windows -j $(JOBS)
	@cmake --build --preset windows --target windows-zip

windows-test: windows
	@scripts/windows/wine-prefix.sh
	@# Each test has the preset's time limit; wine-run.sh starts again only a program that Wine
	@# failed to start. The edit road stops itself after a quarter of an hour at the latest.
	@ctest --preset windows -j $(JOBS)
	@timeout --kill-after=30 900 \
		scripts/windows/edit-road.sh $(WINDOWS_ZIP) build-windows/bin/make_demo_game.exe

clean:
	rm -rf build build-asan build-fuzz build-deb build-windows dist
