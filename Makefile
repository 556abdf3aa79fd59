# One entry point for a newcomer: `make run` and `make test` install what is missing, build and go.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps configure build run test test-sanitize bench fuzz format format-check build-types clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALTOR_WERROR=ON >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/kaltor $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer, in a build of their own.
test-sanitize: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKALTOR_SANITIZE=ON -DKALTOR_BENCH=OFF -DKALTOR_WERROR=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS)

bench: build
	@$(BUILD)/kaltor_bench $(ARGS)

# Every loader of outside text under mutated inputs, in the sanitizer build, FUZZ_SECONDS a loader.
FUZZ_SECONDS ?= 30
fuzz: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKALTOR_SANITIZE=ON -DKALTOR_BENCH=OFF -DKALTOR_WERROR=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target kaltor_fuzz
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
		$(ASAN_BUILD)/kaltor_fuzz --seconds $(FUZZ_SECONDS) --out $(ASAN_BUILD) $(ARGS)

FORMATTED = find src app tests bench \( -name '*.h' -o -name '*.cpp' \) -print0
format:
	@$(FORMATTED) | xargs -0 clang-format -i

# Fails, naming the files, when any source differs from .clang-format; `make format` mends them.
format-check: deps
	@$(FORMATTED) | xargs -0 clang-format --dry-run --Werror 2>/tmp/kaltor-format.$$$$ \
		|| { grep -o '^[^:]*\.\(h\|cpp\)' /tmp/kaltor-format.$$$$ | sort -u | sed 's/^/not formatted: /'; \
		     rm -f /tmp/kaltor-format.$$$$; echo "run 'make format' and commit the result"; exit 1; }; \
		rm -f /tmp/kaltor-format.$$$$

# Every CMake build type from scratch, warnings as errors, each in build-types/TYPE (long: a full
# build each).
build-types: deps
	@for type in Debug Release RelWithDebInfo MinSizeRel; do \
		echo "== $$type"; \
		cmake -S . -B build-types/$$type -DCMAKE_BUILD_TYPE=$$type -DKALTOR_WERROR=ON >/dev/null && \
		cmake --build build-types/$$type -j $(JOBS) >build-types/$$type.log 2>&1 \
		|| { tail -30 build-types/$$type.log; echo "the $$type build failed; see build-types/$$type.log"; exit 1; }; \
	done

clean:
	@rm -rf $(BUILD) $(ASAN_BUILD) build-types
