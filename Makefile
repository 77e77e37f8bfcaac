# The two commands a new user types: `make run` (build and start the app) and
# `make test` (build and run every test). Both install what is missing first.
#
#   make run          the app (for now: the headless demo scenario and its trace)
#   make test         every test (SAN=1: the sanitizer build)
#   make sim          the scenario runner, build/native/app/prankbox-sim
#   make bench        the benchmarks, figures on standard output

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PRESET := $(if $(filter 1,$(SAN)),san,native)
BUILD := build/$(PRESET)
SIM := build/native/app/prankbox-sim

.PHONY: run test sim bench setup native clean

setup:
	@scripts/setup.sh native

native: setup
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

sim: setup
	@cmake --preset native >/dev/null
	@cmake --build build/native -j $(JOBS) --target prankbox-sim

run: sim
	@$(SIM) scenarios/demo.txt

test: native
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: setup
	@cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DPB_TESTS=OFF >/dev/null
	@cmake --build build/bench -j $(JOBS) --target benchmarks -- --no-print-directory >/dev/null
	@build/bench/bench/run-all

clean:
	rm -rf build
