/**
 * Entities of the fake world: mobs and players with a place, a view, a box,
 * health, tags and the components the packs read (health, equipment, type
 * families, tameable, is_tamed), and what a player has beyond that (the
 * title on screen, item cooldowns). Damage goes through the world's hurt
 * rules (world.ts); nothing moves by itself.
 */
import { ItemStack } from "./items.js";
import { expose, unwrap, UnsupportedError } from "./surface.js";
import { serverTypings } from "./typings.js";

export interface Vector3 {
  x: number;
  y: number;
  z: number;
}

/** What an entity needs of the world it lives in. */
export interface EntityWorld {
  readonly tick: number;
  readonly dimensionFacade: object;
  /** Hurts `victim` by the game's rules; whether it took damage. */
  hurt(victim: Entity, amount: number, cause: string, damagingEntity: Entity | undefined): boolean;
}

export interface MobOptions {
  health?: number;
  families?: string[];
  width?: number;
  height?: number;
  view?: Vector3;
  /** A wild tameable mob (undefined owner) or one tamed to this player id, reporting `minecraft:tameable`. */
  tameable?: { owner: string | undefined };
  /** A tamed mob reporting `minecraft:is_tamed` (a tamed wolf drops its tameable component). */
  isTamed?: boolean;
  /** Whether the mob has equipment slots. */
  equippable?: boolean;
}

let componentIds: Set<string> | undefined;

function isEntityComponent(id: string): boolean {
  if (componentIds === undefined) {
    componentIds = new Set();
    for (const value of serverTypings().enums.get("EntityComponentTypes")?.values() ?? []) {
      if (typeof value !== "string") continue;
      componentIds.add(value);
      componentIds.add(value.replace(/^minecraft:/, ""));
    }
  }
  return componentIds.has(id);
}

const bare = (id: string) => id.replace(/^minecraft:/, "");

export class InvalidEntityError extends Error {
  constructor(id: string) {
    super(`InvalidEntityError: entity ${id} is no longer valid`);
    this.name = "InvalidEntityError";
  }
}

export class Entity {
  readonly id: string;
  readonly typeId: string;
  position: Vector3;
  view: Vector3;
  readonly width: number;
  readonly height: number;
  readonly families: string[];
  maxHealth: number;
  health: number;
  tagSet = new Set<string>();
  removed = false;
  /** Tick and damage of the last hurt, for the hurt immunity. */
  lastHurtTick = Number.NEGATIVE_INFINITY;
  lastHurtDamage = 0;
  /** The last push a script gave: horizontal force and lift. */
  knockback: { x: number; z: number; lift: number } | undefined;
  onGround = true;
  falling = false;
  sprinting = false;
  inWater = false;
  climbing = false;
  sneaking = false;
  tameable: { owner: string | undefined } | undefined;
  isTamed: boolean;
  equipment: Map<string, ItemStack> | undefined;

  constructor(
    readonly world: EntityWorld,
    id: string,
    typeId: string,
    location: Vector3,
    options: MobOptions = {},
  ) {
    this.id = id;
    this.typeId = typeId;
    this.position = { ...location };
    this.view = options.view ?? { x: 0, y: 0, z: 1 };
    this.width = options.width ?? 0.6;
    this.height = options.height ?? 1.9;
    this.families = options.families ?? ["mob"];
    this.maxHealth = options.health ?? 20;
    this.health = this.maxHealth;
    this.tameable = options.tameable;
    this.isTamed = options.isTamed ?? false;
    this.equipment = options.equippable ? new Map() : undefined;
  }

  /** The proxy scripts see. */
  get api(): Entity {
    return expose(this, "Entity");
  }

  protected check(): void {
    if (this.removed) throw new InvalidEntityError(this.id);
  }

  get dead(): boolean {
    return this.health <= 0;
  }

  get eyeHeight(): number {
    return this.height * 0.85;
  }

  get isValid(): boolean {
    return !this.removed;
  }

  get location(): Vector3 {
    this.check();
    return { ...this.position };
  }

  get dimension(): object {
    this.check();
    return this.world.dimensionFacade;
  }

  get isOnGround(): boolean {
    this.check();
    return this.onGround;
  }

  get isFalling(): boolean {
    this.check();
    return this.falling;
  }

  get isSprinting(): boolean {
    this.check();
    return this.sprinting;
  }

  get isInWater(): boolean {
    this.check();
    return this.inWater;
  }

  get isClimbing(): boolean {
    this.check();
    return this.climbing;
  }

  get isSneaking(): boolean {
    this.check();
    return this.sneaking;
  }

  set isSneaking(value: boolean) {
    this.check();
    this.sneaking = value;
  }

  getViewDirection(): Vector3 {
    this.check();
    return { ...this.view };
  }

  getHeadLocation(): Vector3 {
    this.check();
    return { x: this.position.x, y: this.position.y + this.eyeHeight, z: this.position.z };
  }

  getAABB(): { center: Vector3; extent: Vector3 } {
    this.check();
    const half = { x: this.width / 2, y: this.height / 2, z: this.width / 2 };
    return { center: { x: this.position.x, y: this.position.y + half.y, z: this.position.z }, extent: half };
  }

  getComponent(componentId: string): object | undefined {
    this.check();
    const id = bare(componentId);
    switch (id) {
      case "health":
        return expose(new HealthComponent(this), "EntityHealthComponent");
      case "type_family":
        return expose(new TypeFamilyComponent(this), "EntityTypeFamilyComponent");
      case "equippable":
        return this.equipment === undefined ? undefined : expose(new EquippableComponent(this), "EntityEquippableComponent");
      case "tameable":
        return this.tameable === undefined ? undefined : expose(new TameableComponent(this), "EntityTameableComponent");
      case "is_tamed":
        return this.isTamed ? expose(new EntityComponentBase(this, "minecraft:is_tamed"), "EntityIsTamedComponent") : undefined;
    }
    if (isEntityComponent(componentId)) throw new UnsupportedError(`entity component ${componentId}`);
    return undefined;
  }

  hasComponent(componentId: string): boolean {
    return this.getComponent(componentId) !== undefined;
  }

  addTag(tag: string): boolean {
    this.check();
    if (this.tagSet.has(tag)) return false;
    this.tagSet.add(tag);
    return true;
  }

  removeTag(tag: string): boolean {
    this.check();
    return this.tagSet.delete(tag);
  }

  hasTag(tag: string): boolean {
    this.check();
    return this.tagSet.has(tag);
  }

  getTags(): string[] {
    this.check();
    return [...this.tagSet];
  }

  applyDamage(amount: number, options?: { cause: string; damagingEntity?: Entity; damagingProjectile?: Entity }): boolean {
    this.check();
    if (options !== undefined && "damagingProjectile" in options) throw new UnsupportedError("damage by a projectile");
    const attacker = options?.damagingEntity === undefined ? undefined : unwrap(options.damagingEntity);
    return this.world.hurt(this, amount, options?.cause ?? "none", attacker);
  }

  applyKnockback(horizontalForce: { x: number; z: number }, verticalStrength: number): void {
    this.check();
    this.knockback = { x: horizontalForce.x, z: horizontalForce.z, lift: verticalStrength };
  }

  mainHand(): ItemStack | undefined {
    return this.equipment?.get("Mainhand");
  }
}

class EntityComponentBase {
  constructor(
    protected readonly owner: Entity,
    readonly typeId: string,
  ) {}

  get isValid(): boolean {
    return this.owner.isValid;
  }

  get entity(): Entity {
    return this.owner.api;
  }
}

class HealthComponent extends EntityComponentBase {
  constructor(owner: Entity) {
    super(owner, "minecraft:health");
  }

  get currentValue(): number {
    return this.owner.health;
  }

  get effectiveMax(): number {
    return this.owner.maxHealth;
  }

  get effectiveMin(): number {
    return 0;
  }

  get defaultValue(): number {
    return this.owner.maxHealth;
  }
}

class TypeFamilyComponent extends EntityComponentBase {
  constructor(owner: Entity) {
    super(owner, "minecraft:type_family");
  }

  getTypeFamilies(): string[] {
    return [...this.owner.families];
  }

  hasTypeFamily(family: string): boolean {
    return this.owner.families.includes(family);
  }
}

class TameableComponent extends EntityComponentBase {
  constructor(owner: Entity) {
    super(owner, "minecraft:tameable");
  }

  get isTamed(): boolean {
    return this.owner.tameable?.owner !== undefined;
  }

  get tamedToPlayerId(): string | undefined {
    return this.owner.tameable?.owner;
  }
}

/** The equipment slots of the game's EquipmentSlot enum. */
const SLOTS = new Set(["Mainhand", "Offhand", "Head", "Chest", "Legs", "Feet", "Body"]);

class EquippableComponent extends EntityComponentBase {
  constructor(owner: Entity) {
    super(owner, "minecraft:equippable");
  }

  private slots(slot: string): Map<string, ItemStack> {
    if (!SLOTS.has(slot)) throw new TypeError(`${slot} is not an equipment slot`);
    const slots = this.owner.equipment;
    if (slots === undefined) throw new InvalidEntityError(this.owner.id);
    return slots;
  }

  getEquipment(equipmentSlot: string): ItemStack | undefined {
    // A copy: a change counts once it is set back.
    return this.slots(equipmentSlot).get(equipmentSlot)?.clone();
  }

  setEquipment(equipmentSlot: string, itemStack?: ItemStack): boolean {
    const slots = this.slots(equipmentSlot);
    if (itemStack === undefined) slots.delete(equipmentSlot);
    else slots.set(equipmentSlot, unwrap(itemStack).clone());
    return true;
  }
}

/** A title shown on a player's screen: its text, its timings and the tick it was sent. */
export interface ShownTitle {
  tick: number;
  title: string;
  options: { fadeInDuration: number; stayDuration: number; fadeOutDuration: number } | undefined;
}

export class Player extends Entity {
  readonly name: string;
  readonly titles: ShownTitle[] = [];
  /** Cooldown end tick by category. */
  readonly cooldowns = new Map<string, number>();
  readonly screen: ScreenDisplay;

  constructor(world: EntityWorld, id: string, name: string, location: Vector3, view?: Vector3) {
    super(world, id, "minecraft:player", location, {
      health: 20,
      families: ["player"],
      width: 0.6,
      height: 1.8,
      equippable: true,
      ...(view === undefined ? {} : { view }),
    });
    this.name = name;
    this.screen = new ScreenDisplay(this);
  }

  override get api(): Player {
    return expose(this, "Player");
  }

  override get eyeHeight(): number {
    return 1.62;
  }

  get onScreenDisplay(): ScreenDisplay {
    this.check();
    return expose(this.screen, "ScreenDisplay");
  }

  startItemCooldown(cooldownCategory: string, tickDuration: number): void {
    this.check();
    if (!Number.isInteger(tickDuration) || tickDuration < 0 || tickDuration > 32767) {
      throw new RangeError(`cooldown ${tickDuration} is outside [0, 32767]`);
    }
    this.cooldowns.set(cooldownCategory, this.world.tick + tickDuration);
  }

  getItemCooldown(cooldownCategory: string): number {
    this.check();
    return Math.max(0, (this.cooldowns.get(cooldownCategory) ?? 0) - this.world.tick);
  }
}

class ScreenDisplay {
  constructor(private readonly player: Player) {}

  get isValid(): boolean {
    return this.player.isValid;
  }

  setTitle(title: unknown, options?: ShownTitle["options"]): void {
    if (typeof title !== "string") throw new UnsupportedError("a title that is not plain text");
    this.player.titles.push({ tick: this.player.world.tick, title, options: options === undefined ? undefined : { ...options } });
  }
}
