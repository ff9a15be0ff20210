# make test            set up this machine, build and run every test (Qt 6)
# make test QT=5       the same against Qt 5.15
# make test SANITIZE=1 the same with AddressSanitizer and UndefinedBehaviorSanitizer
# make demo            run the phone simulator (a window, or a scripted tour without a display)
# make bench           run the benchmarks (they report; they never fail)
# make fuzz SECONDS=N  fuzz the settings store, the skins and the widgets' input, N seconds each
# make soak            long open/answer cycles with memory figures and valgrind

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

.PHONY: all deps configure build test demo bench fuzz soak clean format

all: build

deps:
	@QT=$(QT) SANITIZE=$(SANITIZE) sh scripts/install-deps.sh $(DEPS_EXTRA)

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DJORVINT_QT_MAJOR=$(QT) $(CMAKE_FLAGS)

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j$(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j$(JOBS)

# The simulator: a window with a display, else a scripted tour into build/demo/.
demo: build
	sh scripts/demo.sh $(BUILD)

bench: build
	sh scripts/bench.sh $(BUILD)

# Fuzz the targets side by side for SECONDS each (clang's libFuzzer, its own build folder).
SECONDS ?= 60
fuzz: deps
	SECONDS_EACH=$(SECONDS) sh scripts/fuzz.sh build/fuzz

soak: build
	sh scripts/soak.sh $(BUILD)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
