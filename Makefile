# The two commands of the README: `make run` and `make test`. `make bench` runs the benchmarks.
.PHONY: run test bench deps build-app build-test build-bench format check-format clean

ARGS ?=

deps:
	@bash tools/ci/install-deps.sh

build-app: deps
	cmake --preset app
	cmake --build --preset app

run: build-app
	./build/app/app/zelq $(ARGS)

build-test: deps
	cmake --preset test
	cmake --build --preset test

test: build-test
	ctest --preset test

build-bench: deps
	cmake --preset bench
	cmake --build --preset bench

bench: build-bench
	@for b in build/bench/bench/zelq_bench_*; do [ -x "$$b" ] && "$$b" || exit 1; done

format:
	git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i

check-format:
	@bash tools/ci/check-format.sh

clean:
	rm -rf build
