# The commands of the README: `make run` starts the game, `make test` runs every test, `make bench`
# runs every benchmark. Each first installs whatever it needs that is missing (scripts/setup.sh):
# `make run` only what building and playing the game needs, and builds only the game.

BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: setup build run test bench docs

setup:
	@scripts/setup.sh game

build: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DVP_BUILD_TESTS=OFF -DVP_BUILD_BENCH=OFF -DVP_BUILD_TOOLS=OFF >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target vesperine

run: build
	@$(BUILD)/vesperine

test:
	@scripts/setup.sh test
	@scripts/test.sh

bench:
	@scripts/setup.sh bench
	@scripts/bench.sh

# `make package` builds the game's Debian package from debian/, build-package/vesperine_<version>_<arch>.deb,
# for the Debian release it is built on
.PHONY: package
package:
	@scripts/setup.sh package
	@scripts/build-package.sh $(JOBS)

# `make docs` builds the engine's API reference, build-docs/html/index.html, and fails on any
# Doxygen warning
docs:
	@scripts/setup.sh docs
	@scripts/check-docs.sh

# `make windows` cross-builds the game for 64-bit Windows with mingw-w64, on SFML and its libraries
# built from Debian's source packages (cached outside the clone), and writes
# build-windows/vesperine-<version>-windows-x64.zip and build-windows/vesperine-<version>-setup.exe
.PHONY: windows
windows:
	@scripts/setup.sh windows
	@scripts/build-windows.sh $(JOBS)
