# The two commands of the README: `make run` starts the game, `make test` runs every test.
# Both install whatever is missing first.

BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: setup build run test

setup:
	@scripts/setup.sh

build: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/vesperine

test: setup
	@scripts/test.sh
