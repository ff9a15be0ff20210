# make test            set up this machine, build and run every test (Qt 6)
# make test QT=5       the same against Qt 5.15
# make test SANITIZE=1 the same with AddressSanitizer and UndefinedBehaviorSanitizer
# make demo            run the phone simulator (a window, or a scripted tour without a display)
# make bench           run the benchmarks (they report; they never fail)
# make fuzz SECONDS=N  fuzz the settings store and the skins for N seconds each
# make soak            long open/answer cycles with memory figures and valgrind
# make package         Debian packages into build/packages/, tested and checked with lintian
# make abi-baseline    record the binary interface anew (a deliberate SONAME change only)

QT ?= 6
SANITIZE ?= 0
JOBS ?= $(shell nproc)

ifeq ($(SANITIZE),1)
BUILD ?= build/qt$(QT)-sanitize
CMAKE_FLAGS += -DJORVINT_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
else
BUILD ?= build/qt$(QT)
CMAKE_FLAGS += -DCMAKE_BUILD_TYPE=RelWithDebInfo
endif

.PHONY: all deps configure build test demo bench fuzz soak package abi-baseline abi-record clean format

all: build

deps:
	@QT=$(QT) SANITIZE=$(SANITIZE) sh scripts/install-deps.sh $(DEPS_EXTRA)

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DJORVINT_QT_MAJOR=$(QT) $(CMAKE_FLAGS)

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j$(JOBS)

# The packages' test is make package's.
test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j$(JOBS) -LE package

# The simulator: a window with a display, else a scripted tour into build/demo/.
demo: build
	sh scripts/demo.sh $(BUILD)

bench: build
	sh scripts/bench.sh $(BUILD)

# Fuzz both targets for SECONDS each (clang's libFuzzer, its own build folder).
SECONDS ?= 60
fuzz: deps
	SECONDS_EACH=$(SECONDS) sh scripts/fuzz.sh build/fuzz

soak: build
	sh scripts/soak.sh $(BUILD)

# Both Qt builds for /usr in build/package/, their packages, their test, lintian.
package:
	@QT="6 5" PACKAGING=1 sh scripts/install-deps.sh
	sh scripts/package.sh build/package build/packages $(JOBS)

# The interface baselines of both Qt builds (tests/abi/), from build/qt6 and build/qt5.
abi-baseline:
	$(MAKE) --no-print-directory abi-record QT=6 SANITIZE=0
	$(MAKE) --no-print-directory abi-record QT=5 SANITIZE=0

# Configured afresh: an older build folder may not know the target yet.
abi-record: configure
	cmake $(BUILD) >/dev/null
	cmake --build $(BUILD) -j$(JOBS) --target abi-baseline

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
