# make test            set up this machine, build and run every test (Qt 6)
# make test QT=5       the same against Qt 5.15
# make test SANITIZE=1 the same with AddressSanitizer and UndefinedBehaviorSanitizer
# make demo            run the phone simulator (a window, or a scripted tour without a display)
# make bench           run the benchmarks (they report; they never fail)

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

.PHONY: all deps configure build test demo bench clean format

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

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
