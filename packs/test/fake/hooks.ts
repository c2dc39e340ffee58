/**
 * Module resolution for the fake world (registered by register.ts): a pack
 * script's `@minecraft/server` is the fake module, and a world's number
 * (`?world=N` on the URL a pack's entry is imported with) follows the
 * pack's relative imports and its `@minecraft/server`, so that every world
 * gets its own copy of each pack's modules and its own fake module.
 */
const FAKE_DIR = new URL("./", import.meta.url).href;
const FAKE_SERVER = new URL("./server.js", import.meta.url).href;

interface ResolveContext {
  parentURL?: string | undefined;
}

type NextResolve = (specifier: string, context: ResolveContext) => Promise<{ url: string; format?: string | null }>;

export async function resolve(specifier: string, context: ResolveContext, nextResolve: NextResolve) {
  const parent = context.parentURL;
  const worldId = parent === undefined ? null : new URL(parent).searchParams.get("world");
  if (specifier === "@minecraft/server") {
    return { url: worldId === null ? FAKE_SERVER : `${FAKE_SERVER}?world=${worldId}`, shortCircuit: true };
  }
  const resolved = await nextResolve(specifier, context);
  const packModule = parent !== undefined && !parent.startsWith(FAKE_DIR) && specifier.startsWith(".");
  if (worldId !== null && packModule && resolved.url.startsWith("file:")) {
    const url = new URL(resolved.url);
    url.searchParams.set("world", worldId);
    return { ...resolved, url: url.href };
  }
  return resolved;
}
