# The two commands of the README, and helpers.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: run test build-tests deps test-deps configure build bench clean

run: deps build
	./$(BUILD)/src/app/tovrin

test: build-tests
	scripts/with-test-env ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The program with its tests and benchmarks.
build-tests: test-deps
	cmake -S . -B $(BUILD) -G Ninja -DTOVRIN_BUILD_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)

deps:
	scripts/install-deps

test-deps:
	scripts/install-deps --test

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja

configure: $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

bench: build-tests
	scripts/with-test-env scripts/run-benchmarks $(BUILD)

clean:
	rm -rf $(BUILD)
