/** Registers the fake world's module resolution (hooks.ts); run with `node --import`. */
import { register } from "node:module";

register("./hooks.js", import.meta.url);
