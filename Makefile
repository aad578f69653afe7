# The two commands a fresh machine needs: `make run` and `make test`.
ARGS ?= start

.PHONY: run test bench bootstrap release asan format

bootstrap:
	@scripts/bootstrap

release: bootstrap
	cmake --preset release >/dev/null
	cmake --build --preset release

run: release
	./build/release/app/vorgan $(ARGS)

asan: bootstrap
	cmake --preset asan >/dev/null
	cmake --build --preset asan

test: asan
	ctest --preset asan

bench: bootstrap
	cmake --preset bench >/dev/null
	cmake --build --preset bench
	./build/bench/bench/vorgan_bench

format:
	find engine game content app tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i
