/**
 * Items of the fake world: the definitions it knows (read from the packs'
 * items/*.json, or given by a test for the game's own items) and the item
 * stacks scripts see, with the durability, enchantment and cooldown
 * components. A stack is a value, as in the game: reading a player's
 * equipment gives a copy, and a change counts once it is set back.
 */
import { expose, UnsupportedError, unwrap } from "./surface.js";
import { serverTypings } from "./typings.js";

export interface ItemDefinition {
  id: string;
  /** Damage of a melee hit with the item. */
  damage: number;
  maxDurability: number | undefined;
  tags: readonly string[];
  /** The cooldown the game starts when the item is used. */
  cooldown: { category: string; ticks: number } | undefined;
  /** The reach of a piercing weapon's attack, along the view. */
  piercing: { min: number; max: number; margin: number } | undefined;
}

/** The damage of a hit with the empty hand or an item that is not a weapon. */
export const HAND_DAMAGE = 1;

const definitions = new Map<string, ItemDefinition>();

/** Makes an item known to every fake world (the same identifier twice must mean the same item). */
export function defineItem(definition: Partial<ItemDefinition> & { id: string }): ItemDefinition {
  const full: ItemDefinition = {
    damage: HAND_DAMAGE,
    maxDurability: undefined,
    tags: [],
    cooldown: undefined,
    piercing: undefined,
    ...definition,
  };
  const known = definitions.get(full.id);
  if (known !== undefined && JSON.stringify(known) !== JSON.stringify(full)) {
    throw new Error(`item ${full.id} is defined twice, differently`);
  }
  definitions.set(full.id, full);
  return full;
}

type Json = Record<string, any>;

/** The definition an item file of a behaviour pack gives (`minecraft:item`). */
export function definitionFromItemFile(file: Json): ItemDefinition {
  const item = file["minecraft:item"] as Json | undefined;
  const id = item?.["description"]?.["identifier"];
  if (typeof id !== "string") throw new Error("not an item definition: no minecraft:item description identifier");
  const components = (item?.["components"] ?? {}) as Json;
  const cooldown = components["minecraft:cooldown"] as Json | undefined;
  const piercing = components["minecraft:piercing_weapon"] as Json | undefined;
  return defineItem({
    id,
    damage: components["minecraft:damage"]?.["value"] ?? HAND_DAMAGE,
    maxDurability: components["minecraft:durability"]?.["max_durability"],
    tags: components["minecraft:tags"]?.["tags"] ?? [],
    cooldown:
      cooldown === undefined ? undefined : { category: cooldown["category"], ticks: Math.round(cooldown["duration"] * 20) },
    piercing:
      piercing === undefined
        ? undefined
        : { min: piercing["reach"]?.["min"] ?? 0, max: piercing["reach"]?.["max"] ?? 3, margin: piercing["hitbox_margin"] ?? 0 },
  });
}

function knownComponentIds(enumName: string): Set<string> {
  const ids = new Set<string>();
  for (const value of serverTypings().enums.get(enumName)?.values() ?? []) {
    if (typeof value !== "string") continue;
    ids.add(value);
    ids.add(value.replace(/^minecraft:/, ""));
  }
  return ids;
}

let itemComponentIds: Set<string> | undefined;

/** Whether the game has an item component of this name (which the fake may not model). */
function isItemComponent(id: string): boolean {
  itemComponentIds ??= knownComponentIds("ItemComponentTypes");
  return itemComponentIds.has(id);
}

const bare = (id: string) => id.replace(/^minecraft:/, "");

export class ItemStack {
  readonly typeId: string;
  amount: number;
  definition: ItemDefinition;
  durabilityDamage = 0;
  enchantments = new Map<string, number>();

  constructor(itemType: string, amount = 1) {
    const definition = definitions.get(itemType);
    if (definition === undefined) throw new Error(`Invalid item identifier '${itemType}'`);
    if (!Number.isInteger(amount) || amount < 1 || amount > 255) throw new RangeError(`amount ${amount} is out of bounds`);
    this.typeId = itemType;
    this.amount = amount;
    this.definition = definition;
    return expose(this, "ItemStack");
  }

  getTags(): string[] {
    return [...this.definition.tags];
  }

  hasTag(tag: string): boolean {
    return this.definition.tags.includes(tag);
  }

  clone(): ItemStack {
    const copy = new ItemStack(this.typeId, this.amount);
    const raw = unwrap(copy);
    raw.durabilityDamage = this.durabilityDamage;
    raw.enchantments = new Map(this.enchantments);
    return copy;
  }

  getComponent(componentId: string): object | undefined {
    const id = bare(componentId);
    if (id === "durability") {
      return this.definition.maxDurability === undefined ? undefined : expose(new ItemDurabilityComponent(this), "ItemDurabilityComponent");
    }
    if (id === "enchantable") {
      return this.definition.maxDurability === undefined ? undefined : expose(new ItemEnchantableComponent(this), "ItemEnchantableComponent");
    }
    if (id === "cooldown") {
      return this.definition.cooldown === undefined ? undefined : expose(new ItemCooldownComponent(this), "ItemCooldownComponent");
    }
    if (isItemComponent(componentId)) throw new UnsupportedError(`item component ${componentId}`);
    return undefined;
  }
}

export class ItemDurabilityComponent {
  readonly typeId = "minecraft:durability";
  constructor(private readonly stack: ItemStack) {}

  get isValid(): boolean {
    return true;
  }

  get maxDurability(): number {
    return this.stack.definition.maxDurability ?? 0;
  }

  get damage(): number {
    return this.stack.durabilityDamage;
  }

  set damage(value: number) {
    if (!Number.isInteger(value) || value < 0 || value > this.maxDurability) {
      throw new RangeError(`durability damage ${value} is outside [0, ${this.maxDurability}]`);
    }
    this.stack.durabilityDamage = value;
  }
}

export class ItemEnchantableComponent {
  readonly typeId = "minecraft:enchantable";
  constructor(private readonly stack: ItemStack) {}

  get isValid(): boolean {
    return true;
  }

  getEnchantment(enchantmentType: string | { id: string }): { level: number; type: { id: string } } | undefined {
    const id = bare(typeof enchantmentType === "string" ? enchantmentType : enchantmentType.id);
    const level = this.stack.enchantments.get(id);
    return level === undefined ? undefined : { level, type: { id } };
  }

  hasEnchantment(enchantmentType: string | { id: string }): boolean {
    return this.getEnchantment(enchantmentType) !== undefined;
  }
}

export class ItemCooldownComponent {
  readonly typeId = "minecraft:cooldown";
  constructor(private readonly stack: ItemStack) {}

  get isValid(): boolean {
    return true;
  }

  get cooldownCategory(): string {
    return this.stack.definition.cooldown?.category ?? "";
  }

  get cooldownTicks(): number {
    return this.stack.definition.cooldown?.ticks ?? 0;
  }
}
