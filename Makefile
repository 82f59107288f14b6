# The few commands a person types; CMake does the rest.
#   make run    open the viewer on the bundled sample (without a display: list it)
#   make test   build everything under AddressSanitizer/UBSan and run every test
#   make win32  cross-compile quarnel.exe and quarnel-listing.exe into build-win32/
#   make fuzz   run each libFuzzer target for FUZZ_SECONDS seconds (default 60)
#   make web    build the viewer as a web page into build-web/ (make run-web serves it, make test-web tests it)
#   make install    install the programs, manual pages and desktop files under PREFIX (and DESTDIR)
#   make deb        build the Debian package into build-deb/ (make test-deb checks it)
#   make site SITE_FROM=DIR   write DIR as a web site into build-site/ and serve it
#   make planted-faults  plant small slips one at a time and list those the tests let through (slow, not in CI)
BUILD      ?= build
TEST_BUILD ?= build-asan
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
SAMPLE     ?= samples/SPIEL_2000_27FF_2000.BIN
# WARNINGS_AS_ERRORS=ON (as .ci/run sets it) makes every warning of every build below an error.
WARNINGS_AS_ERRORS ?= OFF
CMAKE_ARGS := -G Ninja -DCMAKE_COMPILE_WARNING_AS_ERROR=$(WARNINGS_AS_ERRORS)
WIN32_BUILD ?= build-win32
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
WEB_SITE   ?= build-web
WEB_BUILD  ?= build-web-cmake
WEB_PORT   ?= 8017
# emcc's optimizer runs on node and needs Debian's node modules (acorn), which another node may not look in.
WEB_ENV    := NODE_PATH=/usr/share/nodejs
PREFIX     ?= /usr/local
DESTDIR    ?=
DEB_BUILD  ?= build-deb
SITE_FROM  ?= samples
SITE       ?= build-site
SITE_PORT  ?= $(WEB_PORT)

.PHONY: setup build test run screenshot bench-qt format format-check bench clean win32 test-win32 fuzz web run-web \
        test-web screenshot-web planted-faults install uninstall deb test-deb site bench-site

setup:
	@scripts/setup.sh

build: setup
	cmake -S . -B $(BUILD) $(CMAKE_ARGS) -DCMAKE_BUILD_TYPE=Release -DQUARNEL_QT=ON
	cmake --build $(BUILD) -j $(JOBS)

test: setup
	cmake -S . -B $(TEST_BUILD) $(CMAKE_ARGS) -DCMAKE_BUILD_TYPE=Debug -DQUARNEL_SANITIZE=ON -DQUARNEL_QT=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The window needs a display; without one the sample is listed on the terminal instead. Only the
# two programs it may run are built, not the tests.
run: setup
	cmake -S . -B $(BUILD) $(CMAKE_ARGS) -DCMAKE_BUILD_TYPE=Release -DQUARNEL_QT=ON
	cmake --build $(BUILD) -j $(JOBS) --target quarnel quarnel-listing
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  echo "$(BUILD)/bin/quarnel $(SAMPLE)"; $(BUILD)/bin/quarnel $(SAMPLE); \
	else \
	  $(BUILD)/bin/quarnel-listing $(SAMPLE); \
	  echo; \
	  echo "make run: no display here (DISPLAY and WAYLAND_DISPLAY are unset), so the sample was listed"; \
	  echo "with quarnel-listing. To get the window, run 'make run' in a terminal of a desktop session"; \
	  echo "(or over 'ssh -X'), or start $(BUILD)/bin/quarnel FILE there."; \
	fi

# The README's picture of the window, grabbed offscreen into docs/screenshot-qt.png.
screenshot: build
	cmake --build $(BUILD) --target screenshot-qt

bench: setup
	scripts/setup.sh bench
	cmake -S . -B build-bench $(CMAKE_ARGS) -DCMAKE_BUILD_TYPE=Release -DQUARNEL_BENCH=ON -DQUARNEL_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	build-bench/bin/quarnel-bench

# The Qt viewer's speed: a 64 KB file of machine code switched between hex dump and reassembly, command to pixels.
bench-qt: setup
	cmake -S . -B build-bench-qt $(CMAKE_ARGS) -DCMAKE_BUILD_TYPE=Release -DQUARNEL_QT=ON -DQUARNEL_BENCH=ON \
	  -DQUARNEL_TESTS=OFF
	cmake --build build-bench-qt -j $(JOBS) --target quarnel-qt-bench
	QT_QPA_PLATFORM=offscreen build-bench-qt/bin/quarnel-qt-bench

win32: setup
	scripts/setup.sh win32
	cmake -S . -B $(WIN32_BUILD) $(CMAKE_ARGS) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release
	cmake --build $(WIN32_BUILD) -j $(JOBS)

test-win32: win32
	tests/win32/wine_session.sh $(WIN32_BUILD)/wineprefix \
	  ctest --test-dir $(WIN32_BUILD)/tests-win32 --output-on-failure --timeout 300

web: setup
	scripts/setup.sh web
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) $(CMAKE_ARGS) -DCMAKE_BUILD_TYPE=Release -DQUARNEL_TESTS=OFF \
	  -DQUARNEL_WEB_SITE=$(abspath $(WEB_SITE))
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

# Any static file server will do; this one is Python's, on this machine only, and like any host of
# the page it sends Content-Security-Policy: frame-ancestors 'none' (scripts/serve_web.py).
run-web: web
	@echo "Quarnel im Browser: http://127.0.0.1:$(WEB_PORT)/?file=samples/SPIEL_2000_27FF_2000.BIN"
	@mkdir -p $(WEB_SITE)/samples && cp $(filter-out %.py,$(wildcard samples/*)) $(WEB_SITE)/samples/
	python3 scripts/serve_web.py $(WEB_SITE) $(WEB_PORT)

# The page in headless Chromium, driven through chromedriver; quarnel-listing gives the bytes a save must match.
test-web: web
	cmake -S . -B build-web-native $(CMAKE_ARGS) -DCMAKE_BUILD_TYPE=Release -DQUARNEL_TESTS=OFF
	cmake --build build-web-native -j $(JOBS) --target quarnel-listing quarnel-make-recording
	/usr/bin/python3 tests/web/run_tests.py --site $(WEB_SITE) --listing build-web-native/bin/quarnel-listing

# The README's picture of the page, taken by the browser suite into docs/screenshot-web.png.
screenshot-web: web
	/usr/bin/python3 tests/web/run_tests.py --site $(WEB_SITE) --listing /bin/false -k Screenshot \
	  --screenshot docs/screenshot-web.png

# The programs, their manual pages, bash completion, desktop entry, MIME type, icons, AppStream
# metainfo and the viewer's web page (for quarnel-listing --site) under PREFIX, inside DESTDIR if set.
install: build web
	cmake -S . -B $(BUILD) $(CMAKE_ARGS) -DCMAKE_INSTALL_PREFIX=$(PREFIX) -DQUARNEL_WEB_PAGE=$(abspath $(WEB_SITE))
	cmake --build $(BUILD) -j $(JOBS)
	DESTDIR=$(DESTDIR) cmake --install $(BUILD)
	@if [ -z "$(DESTDIR)" ] && command -v update-mime-database >/dev/null; then \
	  update-mime-database $(PREFIX)/share/mime; fi

# What the last make install put there, as CMake listed it.
uninstall:
	@test -f $(BUILD)/install_manifest.txt || { echo "make uninstall: nothing installed from $(BUILD)/"; exit 1; }
	xargs -d '\n' rm -f < $(BUILD)/install_manifest.txt

# The Debian package (debian/, built by dpkg-buildpackage from a copy of the sources in
# $(DEB_BUILD)/quarnel/, so that the package files land in $(DEB_BUILD)/ and the tree stays clean).
deb: setup
	scripts/setup.sh deb web
	rm -rf $(DEB_BUILD) && mkdir -p $(DEB_BUILD)/quarnel
	git ls-files -z --cached --others --exclude-standard | \
	  tar --null -T - --ignore-failed-read -cf - | tar -xf - -C $(DEB_BUILD)/quarnel
	cd $(DEB_BUILD)/quarnel && $(WEB_ENV) DEB_BUILD_OPTIONS="parallel=$(JOBS)" dpkg-buildpackage -b -us -uc
	@ls $(DEB_BUILD)/*.deb

# The package as Debian and a user see it: lintian, its dependencies, and its programs run from the unpacked files.
test-deb: deb
	tests/package/check_package.sh $(DEB_BUILD) samples

# A folder (default: the samples) as a web site with its catalogue, served like run-web (frame-ancestors 'none').
site: web
	cmake -S . -B $(BUILD) $(CMAKE_ARGS) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS) --target quarnel-listing
	$(BUILD)/bin/quarnel-listing --site $(SITE) --web-page $(WEB_SITE) $(SITE_FROM)
	@echo "Katalog: http://127.0.0.1:$(SITE_PORT)/katalog.html"
	python3 scripts/serve_web.py $(SITE) $(SITE_PORT)

# How long a site of 651 files takes to write and its catalogue to load in headless Chromium.
bench-site: web
	cmake -S . -B build-bench $(CMAKE_ARGS) -DCMAKE_BUILD_TYPE=Release -DQUARNEL_BENCH=ON -DQUARNEL_TESTS=OFF
	cmake --build build-bench -j $(JOBS) --target quarnel-listing
	/usr/bin/python3 bench/site/site_bench.py --listing build-bench/bin/quarnel-listing --web-page $(WEB_SITE) \
	  --samples samples

# Seeds come from fuzz/corpus and past findings from fuzz/regressions; what a run
# learns stays in $(FUZZ_BUILD)/corpus, and a crashing input lands in $(FUZZ_BUILD)/findings.
fuzz: setup
	cmake -S . -B $(FUZZ_BUILD) $(CMAKE_ARGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DQUARNEL_SANITIZE=ON -DQUARNEL_FUZZ=ON -DQUARNEL_TESTS=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@for target in file_path program_analysis preference_file command_line recording; do \
	  program=$(FUZZ_BUILD)/bin/quarnel-fuzz-$$(echo $$target | tr _ -); \
	  case $$target in file_path) max_len=65539 ;; program_analysis) max_len=65551 ;; recording) max_len=200000 ;; *) max_len=4096 ;; esac; \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$target $(FUZZ_BUILD)/findings fuzz/regressions/$$target; \
	  echo "fuzz: $$target for $(FUZZ_SECONDS) s"; \
	  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	    $$program -max_total_time=$(FUZZ_SECONDS) -max_len=$$max_len -timeout=25 -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/findings/$$target- \
	    $(FUZZ_BUILD)/corpus/$$target fuzz/corpus/$$target fuzz/regressions/$$target || exit 1; \
	done

# Small slips planted one at a time in a copy of the sources, each built and tested: those the tests let
# through are listed. Slow, and not part of CI; its own build folder, at most 4 jobs.
FAULTS_BUILD ?= build-faults
planted-faults: setup
	python3 scripts/plant_faults.py --build $(FAULTS_BUILD) --jobs $(if $(filter-out 1 2 3 4,$(JOBS)),4,$(JOBS))

# The texts first, whole and in octal escapes (scripts/whole_literals.py), then the layout.
format:
	python3 scripts/whole_literals.py
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	python3 scripts/whole_literals.py --check
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

# Every folder a target above builds into.
clean:
	rm -rf $(BUILD) $(TEST_BUILD) build-bench build-bench-qt $(WIN32_BUILD) $(FUZZ_BUILD) $(WEB_SITE) $(WEB_BUILD) \
	  build-web-native $(FAULTS_BUILD) $(DEB_BUILD) $(SITE)
