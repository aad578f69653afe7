# The two commands a fresh machine needs: `make run` and `make test`.
# Without ARGS, `make run` plays the campaign from a fresh install in a temporary data folder.
ARGS ?=

# The headless game plays against a simulated ad network, for which a key only has to be well formed.
# A deployment sets its own in the environment.
DEV_AD_APP_KEY := 0123456789abcdef0123456789abcdef0123456789abcdef

.PHONY: run test bench bootstrap release asan tsan clang format format-check crashtest fuzz soak

bootstrap:
	@scripts/bootstrap

release: bootstrap
	cmake --preset release >/dev/null
	cmake --build --preset release

run: release
	@export VORGAN_AD_APP_KEY=$${VORGAN_AD_APP_KEY:-$(DEV_AD_APP_KEY)}; \
	if [ -n "$(ARGS)" ]; then ./build/release/app/vorgan $(ARGS); else \
	  dir=$$(mktemp -d) && ./build/release/app/vorgan campaign --quiet --data-dir "$$dir" --report "$$dir/report.json"; \
	  status=$$?; cat "$$dir/report.json" 2>/dev/null; rm -rf "$$dir"; exit $$status; fi

asan: bootstrap
	cmake --preset asan >/dev/null
	cmake --build --preset asan

tsan: bootstrap
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan

# The sources must also build with clang, warnings as errors.
clang: bootstrap
	cmake --preset clang >/dev/null
	cmake --build --preset clang

# Every test under AddressSanitizer and UndefinedBehaviorSanitizer, then again under ThreadSanitizer
# (the ad network calls back from its own thread). The cluster test and the screenshots run once: the
# window's GL and audio threads live in libraries ThreadSanitizer cannot see into.
test: asan tsan clang
	ctest --preset asan
	ctest --preset tsan --label-exclude "slurm|screenshots"

bench: bootstrap
	cmake --preset bench >/dev/null
	cmake --build --preset bench
	./build/bench/bench/vorgan_bench

# Proofs that the progress survives: kills in the middle of saves, fuzzed readers, long soaks.
KILLS ?= 1000
SECONDS ?= 60
RUNS ?= 1000

crashtest: bootstrap
	cmake --preset proof >/dev/null
	cmake --build --preset proof
	./build/proof/proof/crash_test --kills $(KILLS)

fuzz: bootstrap
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz
	fuzz/run.sh $(SECONDS) build/fuzz

soak: bootstrap
	cmake --preset proof >/dev/null
	cmake --build --preset proof
	./build/proof/proof/soak --runs $(RUNS) --jobs 4

SOURCES = find engine game content app tests bench proof fuzz -name '*.h' -o -name '*.cpp'

format:
	$(SOURCES) | xargs clang-format -i

format-check: bootstrap
	$(SOURCES) | xargs clang-format --dry-run --Werror
