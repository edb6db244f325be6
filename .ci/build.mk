# The builds of .ci/run under one make, so the browser's libraries and page and the desktop build
# share one budget of jobs (more jobs than cores cost a quarter more CPU time here): each step's
# builds take their jobs from this make's jobserver (the '+' lines). A step prints when it ends.
BUILD_DIR ?= build
CI_START ?= $(shell date +%s)
done = @printf 'ci: %s built after %d s\n' '$(1)' $$(( $$(date +%s) - $(CI_START) )) >&2

all: desktop game

# The browser's libraries (mostly one job: SDL's configure checks, HarfBuzz's single source).
deps:
	+./web.sh deps
	$(call done,browser libraries)

# The desktop build's generated assets, which the page ships, then the rest of it.
assets:
	+tools/setup/configure.sh $(BUILD_DIR)
	+cmake --build $(BUILD_DIR) --target gomoku_tables sounds rule_words
	$(call done,desktop assets)
desktop: assets
	+cmake --build $(BUILD_DIR)
	$(call done,desktop)

# The page, from the libraries and the assets.
game: deps assets
	+./web.sh game
	$(call done,browser page)

.PHONY: all deps assets desktop game
