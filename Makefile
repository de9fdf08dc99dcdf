# The two commands of the README: `make run` and `make test`. `make bench` runs the benchmarks.
.PHONY: run test bench shots deps build-app build-test build-bench format check-format clean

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

# Every scene and overlay headless at 1920x1080, 1280x1024 and 810x1080, as PNGs in build/test/shots.
shots: build-test
	ctest --test-dir build/test -j 3 -R 'Shots|Registered/Scene' --output-on-failure
	@echo "Pictures in build/test/shots"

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
