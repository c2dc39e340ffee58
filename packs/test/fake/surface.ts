/**
 * The face the fake world's objects show to pack scripts. Every object a
 * script gets is wrapped in a proxy under the name of its class in the
 * typings; the proxy applies the game's execution rules to each member the
 * typings list:
 *   - while a before-event's callbacks run (restricted execution), a method
 *     the typings mark "can't be called in restricted-execution mode", or a
 *     property they mark "can't be edited", throws as in the game;
 *   - while the scripts first load (early execution), only what the typings
 *     mark "can be called/read in early-execution mode" works;
 *   - a read-only member cannot be set;
 *   - a member the typings have and the fake does not implement throws
 *     "unsupported", so that a pack using more of the API than the fake
 *     knows fails loudly instead of reading undefined.
 */
import { memberRules, serverTypings } from "./typings.js";

export type ExecutionMode = "early" | "normal" | "restricted";

const modes: ExecutionMode[] = ["normal"];

/** The execution mode scripts run in now. */
export function currentMode(): ExecutionMode {
  return modes[modes.length - 1] as ExecutionMode;
}

/** Runs `work` in an execution mode, restoring the previous one after it, however it ends. */
export function inMode<T>(mode: ExecutionMode, work: () => T): T {
  modes.push(mode);
  try {
    return work();
  } finally {
    modes.pop();
  }
}

/** Starts early execution (a pack's scripts loading); `endEarly` ends it. */
export function beginEarly(): void {
  modes.push("early");
}

export function endEarly(): void {
  if (currentMode() !== "early") throw new Error("not in early execution");
  modes.pop();
}

/** The error the fake throws for a part of the API it does not implement. */
export class UnsupportedError extends Error {
  constructor(what: string) {
    super(`unsupported: ${what} is not implemented by the fake world`);
    this.name = "UnsupportedError";
  }
}

function privilegeError(what: string, mode: ExecutionMode): Error {
  const when = mode === "early" ? "early-execution" : "restricted-execution";
  return new ReferenceError(`Native function [${what}] does not have required privileges (${when} mode).`);
}

const exposed = new WeakMap<object, object>();
const behind = new WeakMap<object, object>();

/** The object behind a proxy a script handed back to the fake (an entity in damage options, ...). */
export function unwrap<T>(value: T): T {
  if (typeof value !== "object" || value === null) return value;
  return (behind.get(value) as T | undefined) ?? value;
}

/**
 * The proxy through which scripts see `target`, an object of the typings
 * class `className`. The same target always gets the same proxy.
 */
export function expose<T extends object>(target: T, className: string): T {
  const known = exposed.get(target);
  if (known !== undefined) return known as T;
  const typings = serverTypings();
  if (!typings.classes.has(className)) throw new Error(`the typings have no class ${className}`);
  const proxy = new Proxy(target, {
    get(object, property) {
      if (typeof property === "symbol") return Reflect.get(object, property, object);
      const rules = memberRules(typings, className, property);
      if (rules === undefined) return Reflect.get(object, property, object);
      const what = `${className}::${property}`;
      if (!(property in object)) throw new UnsupportedError(`${className}.${property}`);
      if (rules.kind === "property") {
        if (currentMode() === "early" && !rules.early) throw privilegeError(what, "early");
        return Reflect.get(object, property, object);
      }
      const method = Reflect.get(object, property, object) as (...args: unknown[]) => unknown;
      return (...args: unknown[]) => {
        const mode = currentMode();
        if (mode === "early" && !rules.early) throw privilegeError(what, mode);
        if (mode === "restricted" && rules.restricted) throw privilegeError(what, mode);
        return method.apply(object, args);
      };
    },
    set(object, property, value) {
      if (typeof property === "symbol") return Reflect.set(object, property, value, object);
      const rules = memberRules(typings, className, property);
      if (rules === undefined) return Reflect.set(object, property, value, object);
      if (rules.kind === "method" || rules.readonly) throw new TypeError(`${className}.${property} is read-only`);
      const mode = currentMode();
      if (mode === "early" || (mode === "restricted" && rules.restricted)) {
        throw privilegeError(`${className}::${property}`, mode);
      }
      if (!(property in object)) throw new UnsupportedError(`${className}.${property}`);
      return Reflect.set(object, property, value, object);
    },
  });
  exposed.set(target, proxy);
  behind.set(proxy, target);
  return proxy;
}
