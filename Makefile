# The two commands of the README, and helpers.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: run test build-tests deps test-deps configure build bench deb deb-deps check-deb fuzz clean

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

# Only the two programs, also in a build folder that make test configured
# with the tests and benchmarks.
build: configure
	cmake --build $(BUILD) -j $(JOBS) --target tovrin tovrin-say

# tovrin_<version>_amd64.deb in this folder, built in a tree of its own for /usr.
DEB_BUILD ?= build-deb
deb: deb-deps
	cmake -S . -B $(DEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DTOVRIN_BUILD_TESTS=OFF
	cmake --build $(DEB_BUILD) -j $(JOBS)
	cd $(DEB_BUILD) && cpack -G DEB -B "$(CURDIR)/$(DEB_BUILD)/package"
	cp $(DEB_BUILD)/package/tovrin_*_amd64.deb .

deb-deps:
	scripts/install-deps --deb

# Installs the package, tries it as a user would, and removes it again.
check-deb: deb
	scripts/with-test-env scripts/check-installed-package tovrin_*_amd64.deb

bench: build-tests
	scripts/with-test-env scripts/run-benchmarks $(BUILD)

# The fuzzers, FUZZ_SECONDS each, under libFuzzer with address and
# undefined-behaviour checks where clang is installed (scripts/install-deps
# --fuzz); make -j N fuzz runs N at once, make fuzz-html (and so on) one of
# them. Each corpus grows in $(FUZZ_BUILD)/<name>-corpus: the RTF reader's is
# seeded by its fixtures, the document readers' by the small files
# document_fuzz_seeds makes, the speaking path's (text rules and a short
# synthesis of both engines) by long texts, as the engines fail on long
# words. eSpeak NG reads memory it has freed on some rare characters next to
# others (src/speech/runtime/espeak_unsafe_chars.h), which address checks see
# only in memcmp: that check is off for the speaking path, whose own code
# stays fully checked. Without clang the speaking path's plain loop runs.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 600
DOCUMENT_FUZZERS = text_decoding html markdown docx_body epub pdf document
FUZZ_RUN = -max_total_time=$(FUZZ_SECONDS) -timeout=5 -rss_limit_mb=2048 -max_len=65536
HAVE_CLANG := $(shell command -v clang++ >/dev/null 2>&1 && echo yes)
.PHONY: fuzz fuzz-build fuzz-rtf_reader fuzz-speaking_path fuzz-speaking_path_loop $(addprefix fuzz-,$(DOCUMENT_FUZZERS))
ifeq ($(HAVE_CLANG),yes)
fuzz: fuzz-rtf_reader fuzz-speaking_path $(addprefix fuzz-,$(DOCUMENT_FUZZERS))
else
fuzz: fuzz-speaking_path_loop
endif

fuzz-build: test-deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTOVRIN_BUILD_FUZZERS=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target rtf_reader_fuzzer speaking_path_fuzzer \
	  $(addsuffix _fuzzer,$(DOCUMENT_FUZZERS)) document_fuzz_seeds
	$(FUZZ_BUILD)/tests/fuzz/document_fuzz_seeds $(FUZZ_BUILD)/seeds

fuzz-rtf_reader: fuzz-build
	mkdir -p $(FUZZ_BUILD)/rtf-corpus
	$(FUZZ_BUILD)/tests/fuzz/rtf_reader_fuzzer $(FUZZ_RUN) -dict=tests/fuzz/rtf.dict -artifact_prefix=$(FUZZ_BUILD)/ \
	  $(FUZZ_BUILD)/rtf-corpus tests/data/rtf

fuzz-speaking_path: fuzz-build
	mkdir -p $(FUZZ_BUILD)/speech-corpus
	ASAN_OPTIONS=intercept_memcmp=0 $(FUZZ_BUILD)/tests/fuzz/speaking_path_fuzzer -max_total_time=$(FUZZ_SECONDS) \
	  -timeout=30 -rss_limit_mb=4096 -max_len=4096 -len_control=0 -dict=tests/fuzz/speech.dict \
	  -artifact_prefix=$(FUZZ_BUILD)/speech- $(FUZZ_BUILD)/speech-corpus tests/data/speech-fuzz

$(addprefix fuzz-,$(DOCUMENT_FUZZERS)): fuzz-%: fuzz-build
	mkdir -p $(FUZZ_BUILD)/$*-corpus
	$(FUZZ_BUILD)/tests/fuzz/$*_fuzzer $(FUZZ_RUN) $(if $(wildcard tests/fuzz/$*.dict),-dict=tests/fuzz/$*.dict) \
	  -artifact_prefix=$(FUZZ_BUILD)/$*- $(FUZZ_BUILD)/$*-corpus $(FUZZ_BUILD)/seeds/$*

fuzz-speaking_path_loop: test-deps
	cmake -S . -B $(BUILD) -G Ninja -DTOVRIN_BUILD_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS) --target speaking_path_loop
	$(BUILD)/tests/speaking_path_loop --seconds $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(DEB_BUILD) tovrin_*_amd64.deb
