# The two commands a new user types: `make run` (build the app and serve it)
# and `make test` (build and run every test). Both install what is missing.
#
#   make run           the phone build, served on http://localhost:8080 (PORT=, HTTPS=1)
#   make test          native tests and browser tests (SAN=1: the native tests
#                      under AddressSanitizer and UndefinedBehaviorSanitizer)
#   make web           the phone build into build/web/site (static files)
#   make sim           the scenario runner, build/native/app/prankbox-sim
#   make demo          the headless demo scenario and its trace
#   make bench         the benchmarks, figures on standard output

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PRESET := $(if $(filter 1,$(SAN)),san,native)
BUILD := build/$(PRESET)
SIM := build/native/app/prankbox-sim

.PHONY: run test web serve sim demo bench native test-native test-browser setup clean

run: web
	@scripts/serve.sh

web:
	@scripts/build-web.sh

serve:
	@scripts/serve.sh

setup:
	@scripts/setup.sh native

native: setup
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) -- --no-print-directory

test-native: native
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-browser:
	@scripts/test-browser.sh

ifeq ($(SAN),1)
test: test-native
else
test: test-native test-browser
endif

sim: setup
	@cmake --preset native >/dev/null
	@cmake --build build/native -j $(JOBS) --target prankbox-sim -- --no-print-directory

demo: sim
	@$(SIM) scenarios/demo.txt

bench: setup
	@cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DPB_TESTS=OFF >/dev/null
	@cmake --build build/bench -j $(JOBS) --target benchmarks -- --no-print-directory >/dev/null
	@build/bench/bench/run-all
	@scripts/bench-web.sh
	@cd tests/browser && node bench-tap.mjs

clean:
	rm -rf build
