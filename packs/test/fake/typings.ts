/**
 * What the game's typings (`@minecraft/server`'s index.d.ts, the version the
 * packs are built against) say about the module: every class with its base
 * class and its members, whether each member may be used while a
 * before-event runs (restricted execution) or while scripts first load
 * (early execution), and every enum with its values. The fake world takes
 * these rules from the typings, so that it refuses what the game refuses and
 * calls "unsupported" what the game has and the fake does not.
 */
import { readFileSync } from "node:fs";
import { join } from "node:path";

export interface MemberRules {
  kind: "method" | "property";
  readonly: boolean;
  /** A method that may not be called, or a property that may not be set, during a before-event. */
  restricted: boolean;
  /** A method that may be called, or a property that may be read, while scripts first load. */
  early: boolean;
}

export interface ClassRules {
  base: string | undefined;
  members: Map<string, MemberRules>;
}

export interface Typings {
  classes: Map<string, ClassRules>;
  enums: Map<string, Map<string, string | number>>;
}

const CLASS_LINE = /^export class (\w+)(?: extends (\w+))? \{$/;
const ENUM_LINE = /^export enum (\w+) \{$/;
const ENUM_MEMBER = /^ {4}(\w+) = (?:'([^']*)'|(-?\d+)),$/;
const MEMBER_LINE = /^ {4}(static )?(readonly )?'?(\w+)'?(\??: |\(|<)/;

/** Reads the typings text of the module. */
export function parseTypings(text: string): Typings {
  const classes = new Map<string, ClassRules>();
  const enums = new Map<string, Map<string, string | number>>();
  let current: ClassRules | undefined;
  let currentEnum: Map<string, string | number> | undefined;
  let doc = "";
  let inDoc = false;
  for (const line of text.split(/\r?\n/)) {
    if (line === "}") {
      current = undefined;
      currentEnum = undefined;
      continue;
    }
    const classMatch = CLASS_LINE.exec(line);
    if (classMatch !== null) {
      current = { base: classMatch[2], members: new Map() };
      classes.set(classMatch[1] as string, current);
      continue;
    }
    const enumMatch = ENUM_LINE.exec(line);
    if (enumMatch !== null) {
      currentEnum = new Map();
      enums.set(enumMatch[1] as string, currentEnum);
      continue;
    }
    if (currentEnum !== undefined) {
      const member = ENUM_MEMBER.exec(line);
      if (member !== null) currentEnum.set(member[1] as string, member[2] ?? Number(member[3]));
      continue;
    }
    if (current === undefined) continue;
    if (line === "    /**") {
      inDoc = true;
      doc = "";
      continue;
    }
    if (inDoc) {
      if (line === "     */") inDoc = false;
      else doc += line + "\n";
      continue;
    }
    const member = MEMBER_LINE.exec(line);
    if (member === null || member[1] !== undefined || line.startsWith("    private ")) continue;
    const name = member[3] as string;
    if (name === "constructor") continue;
    const kind = member[4] === "(" || member[4] === "<" ? "method" : "property";
    current.members.set(name, {
      kind,
      readonly: member[2] !== undefined,
      restricted: /can't be (called|edited) in restricted-execution mode/.test(doc),
      early: /can be (called|read) in early-execution mode/.test(doc),
    });
    doc = "";
  }
  return { classes, enums };
}

let loaded: Typings | undefined;

/** The typings of the `@minecraft/server` package installed in the packs folder ($PACKS_DIR). */
export function serverTypings(): Typings {
  if (loaded === undefined) {
    const packs = process.env["PACKS_DIR"];
    if (packs === undefined) throw new Error("PACKS_DIR is not set: it names the packs folder with its node_modules");
    loaded = parseTypings(readFileSync(join(packs, "node_modules", "@minecraft", "server", "index.d.ts"), "utf8"));
  }
  return loaded;
}

/** The rules of a member of a class or of one of its bases; undefined when the typings have no such member. */
export function memberRules(typings: Typings, className: string, member: string): MemberRules | undefined {
  for (let name: string | undefined = className; name !== undefined; name = typings.classes.get(name)?.base) {
    const rules = typings.classes.get(name)?.members.get(member);
    if (rules !== undefined) return rules;
  }
  return undefined;
}

/** An enum of the typings as an object of its members. */
export function enumOf(typings: Typings, name: string): Record<string, string | number> {
  const members = typings.enums.get(name);
  if (members === undefined) throw new Error(`the typings have no enum ${name}`);
  return Object.freeze(Object.fromEntries(members));
}
