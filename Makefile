# The few commands a person types; CMake does the rest.
#   make run    list the bundled sample
#   make test   build everything under AddressSanitizer/UBSan and run every test
#   make win32  cross-compile quarnel.exe and quarnel-listing.exe into build-win32/
BUILD      ?= build
TEST_BUILD ?= build-asan
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
SAMPLE     ?= samples/SPIEL_2000_27FF_2000.BIN
CMAKE_GEN  := -G Ninja
WIN32_BUILD ?= build-win32

.PHONY: setup build test run format format-check bench clean win32 test-win32

setup:
	@scripts/setup.sh

build: setup
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

test: setup
	cmake -S . -B $(TEST_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DQUARNEL_SANITIZE=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

run: build
	$(BUILD)/bin/quarnel-listing $(SAMPLE)

bench: setup
	scripts/setup.sh bench
	cmake -S . -B build-bench $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DQUARNEL_BENCH=ON -DQUARNEL_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	build-bench/bin/quarnel-bench

win32: setup
	scripts/setup.sh win32
	cmake -S . -B $(WIN32_BUILD) $(CMAKE_GEN) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release
	cmake --build $(WIN32_BUILD) -j $(JOBS)

test-win32: win32
	tests/win32/wine_session.sh $(WIN32_BUILD)/wineprefix \
	  ctest --test-dir $(WIN32_BUILD)/tests-win32 --output-on-failure --timeout 300

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD) $(TEST_BUILD) build-bench $(WIN32_BUILD)
