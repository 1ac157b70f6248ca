# The commands of the README: `make run` starts the game, `make test` runs every test, `make bench`
# runs every benchmark. Each installs whatever is missing first.

BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: setup build run test bench

setup:
	@scripts/setup.sh

build: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/vesperine

test: setup
	@scripts/test.sh

bench: setup
	@scripts/bench.sh

# `make package` builds the game's Debian package, build-package/vesperine_<version>_<arch>.deb
.PHONY: package
package: setup
	@cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
	@cmake --build build-package -j $(JOBS) --target vesperine
	@cd build-package && cpack
