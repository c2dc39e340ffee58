/**
 * Entry of the weapons' script: gives the weapons their mechanics by
 * listening to the game's events. The rules live in one module per weapon;
 * this file only reads the game's state, calls them and applies their
 * results. The spear needs no script: its reach is the item's own
 * `minecraft:piercing_weapon` component.
 *
 * Damage this script deals itself (a slam, a cleave) is marked with the
 * shared scripted-hit tag on the victim while `applyDamage` runs, so that
 * the hurt handlers of neither this pack nor the combat pack take it for a
 * melee hit. The cleave follows only hits the game reports as melee hits.
 */
import { Entity, EntityDamageCause, EquipmentSlot, ItemStack, Player, system, world } from "@minecraft/server";
import { shieldBreak } from "./battle_axe.js";
import { daggerDamage, isBehind } from "./dagger.js";
import { flatten, type Vec3 } from "./geometry.js";
import { CLEAVE_PUSH, CLEAVE_RADIUS, cleaveDamage, cleaveTargets } from "./long_sword.js";
import { canSlam, SLAM_COOLDOWN_TICKS, SLAM_LIFT, SLAM_PUSH, SLAM_RADIUS, slamHits } from "./war_hammer.js";
import {
  BACKSTAB_PARTICLE,
  SCRIPTED_HIT_TAG,
  SHIELD_BREAK_SOUND,
  SHIELD_COOLDOWN,
  SLAM_COOLDOWN,
  SLAM_PARTICLE,
  SLAM_SOUND,
} from "./resource_ids.js";
import { BATTLE_AXE, DAGGER, LONG_SWORD, WAR_HAMMER } from "./weapons.js";

const SHIELD = "minecraft:shield";

/**
 * Tick of each player's last slam. The script keeps the rest itself: the
 * game may start the item's cooldown on use before the script sees the use.
 */
const lastSlamTick = new Map<string, number>();

/**
 * The melee hits of the current tick, by victim. A hit is a melee hit when
 * the game reports both its hit (`entityHitEntity`, which scripted damage
 * never raises) and the hurt it dealt, in either order; a long-sword hit
 * then cleaves with the damage it dealt.
 */
interface MeleeHit {
  /** The long-sword holder who hit the victim, once the hit is reported. */
  swordsman: Player | undefined;
  /** The player and damage of the victim's hurt, once it is reported. */
  hurt: { playerId: string; damage: number } | undefined;
}
const meleeHits = new Map<string, MeleeHit>();
let meleeHitsTick = -1;

function meleeHitOn(victim: Entity): MeleeHit {
  if (meleeHitsTick !== system.currentTick) {
    meleeHits.clear();
    meleeHitsTick = system.currentTick;
  }
  let hit = meleeHits.get(victim.id);
  if (hit === undefined) {
    hit = { swordsman: undefined, hurt: undefined };
    meleeHits.set(victim.id, hit);
  }
  return hit;
}

/** Cleaves once both halves of a long-sword hit on `struck` are known. */
function cleaveIfComplete(struck: Entity, hit: MeleeHit): void {
  const player = hit.swordsman;
  if (player === undefined || hit.hurt === undefined || hit.hurt.playerId !== player.id) return;
  meleeHits.delete(struck.id);
  if (player.isValid) cleave(player, struck, hit.hurt.damage);
}

function mainHandItem(entity: Entity): ItemStack | undefined {
  return entity.getComponent("minecraft:equippable")?.getEquipment(EquipmentSlot.Mainhand);
}

/**
 * The player's own tamed animals. A tamed wolf or cat loses its tameable
 * component and gets `minecraft:is_tamed`, which names no owner; such an
 * animal is spared by everyone.
 */
function spares(entity: Entity, player: Player): boolean {
  const owner = entity.getComponent("minecraft:tameable")?.tamedToPlayerId;
  if (owner !== undefined) return owner === player.id;
  return entity.getComponent("minecraft:is_tamed") !== undefined;
}

function isLiving(entity: Entity): boolean {
  return entity.isValid && entity.getComponent("minecraft:health") !== undefined;
}

/** The player behind a melee hit, or undefined for any other damage (projectiles, scripted damage). */
function meleeAttacker(damagingEntity: Entity | undefined, projectile: Entity | undefined, victim: Entity): Player | undefined {
  if (!(damagingEntity instanceof Player) || projectile !== undefined || victim.hasTag(SCRIPTED_HIT_TAG)) return undefined;
  return damagingEntity;
}

/** Hurts a mob as the player's attack, marked so that no hurt handler takes it for a melee hit. */
function strike(entity: Entity, player: Player, damage: number): void {
  const marked = entity.addTag(SCRIPTED_HIT_TAG);
  try {
    entity.applyDamage(damage, { cause: EntityDamageCause.entityAttack, damagingEntity: player });
  } finally {
    if (marked && entity.isValid) entity.removeTag(SCRIPTED_HIT_TAG);
  }
}

function push(entity: Entity, from: Vec3, strength: number, lift: number): void {
  const away = flatten({ x: entity.location.x - from.x, y: 0, z: entity.location.z - from.z });
  entity.applyKnockback({ x: away.x * strength, z: away.z * strength }, lift);
}

function livingAround(player: Player, centre: Vec3, radius: number): Entity[] {
  return player.dimension.getEntities({ location: centre, maxDistance: radius + 1 }).filter(isLiving);
}

// Dagger: double damage from behind. A before-event may change the damage only.
world.beforeEvents.entityHurt.subscribe(
  (event) => {
    const target = event.hurtEntity;
    const player = meleeAttacker(event.damageSource.damagingEntity, event.damageSource.damagingProjectile, target);
    if (player === undefined || mainHandItem(player)?.typeId !== DAGGER) return;
    if (!isBehind(target.location, target.getViewDirection(), player.location)) return;
    event.damage = daggerDamage(event.damage, true);
    const at = target.getHeadLocation();
    system.run(() => {
      if (target.isValid) target.dimension.spawnParticle(BACKSTAB_PARTICLE, at);
    });
  },
  { allowedDamageCauses: [EntityDamageCause.entityAttack] },
);

// Long sword: a melee hit that landed cuts the other mobs in the arc in front.
function cleave(player: Player, struck: Entity, hitDamage: number): void {
  const look = player.getViewDirection();
  const nearby = livingAround(player, player.location, CLEAVE_RADIUS);
  const byId = new Map(nearby.map((entity) => [entity.id, entity]));
  const targets = cleaveTargets(
    { id: player.id, location: player.location, look },
    struck.id,
    nearby.map((entity) => ({ id: entity.id, location: entity.location, hostileToAttacker: !spares(entity, player) })),
  );
  const damage = cleaveDamage(hitDamage);
  for (const target of targets) {
    const entity = byId.get(target.id);
    if (entity === undefined) continue;
    push(entity, player.location, CLEAVE_PUSH, 0.2);
    strike(entity, player, damage);
  }
}

world.afterEvents.entityHitEntity.subscribe((event) => {
  const player = event.damagingEntity;
  if (!(player instanceof Player) || mainHandItem(player)?.typeId !== LONG_SWORD) return;
  const hit = meleeHitOn(event.hitEntity);
  hit.swordsman = player;
  cleaveIfComplete(event.hitEntity, hit);
});

world.afterEvents.entityHurt.subscribe(
  (event) => {
    const player = event.damageSource.damagingEntity;
    if (!(player instanceof Player) || event.damageSource.damagingProjectile !== undefined) return;
    const hit = meleeHitOn(event.hurtEntity);
    hit.hurt = { playerId: player.id, damage: event.damage };
    cleaveIfComplete(event.hurtEntity, hit);
  },
  { allowedDamageCauses: [EntityDamageCause.entityAttack] },
);

// Battle axe: a hit on a blocking player stops and wears the shield.
world.afterEvents.entityHitEntity.subscribe((event) => {
  const player = event.damagingEntity;
  const target = event.hitEntity;
  if (!(player instanceof Player) || !(target instanceof Player) || mainHandItem(player)?.typeId !== BATTLE_AXE) return;
  const equipment = target.getComponent("minecraft:equippable");
  if (equipment === undefined) return;
  const slot = [EquipmentSlot.Offhand, EquipmentSlot.Mainhand].find((s) => equipment.getEquipment(s)?.typeId === SHIELD);
  const shield = slot === undefined ? undefined : equipment.getEquipment(slot);
  const durability = shield?.getComponent("minecraft:durability");
  const result = shieldBreak({
    // A shield that is already stopped is not raised.
    blocking: target.isSneaking && target.getItemCooldown(SHIELD_COOLDOWN) === 0,
    holdsShield: shield !== undefined,
    damage: durability?.damage ?? 0,
    maxDurability: durability?.maxDurability ?? 1,
  });
  if (result === undefined || slot === undefined || shield === undefined || durability === undefined) return;
  if (result.breaks) {
    equipment.setEquipment(slot, undefined);
    target.dimension.playSound(SHIELD_BREAK_SOUND, target.location);
    return;
  }
  durability.damage = result.newDamage;
  equipment.setEquipment(slot, shield);
  target.startItemCooldown(SHIELD_COOLDOWN, result.disableTicks);
});

world.afterEvents.playerLeave.subscribe((event) => {
  lastSlamTick.delete(event.playerId);
});

// War hammer: using it on the ground slams the ground around the player.
world.afterEvents.itemUse.subscribe((event) => {
  if (event.itemStack.typeId !== WAR_HAMMER) return;
  const player = event.source;
  const now = system.currentTick;
  if (!canSlam(player.isOnGround, now, lastSlamTick.get(player.id))) return;
  lastSlamTick.set(player.id, now);
  // Shows the rest on the item in the hotbar.
  player.startItemCooldown(SLAM_COOLDOWN, SLAM_COOLDOWN_TICKS);
  const centre = player.location;
  const nearby = livingAround(player, centre, SLAM_RADIUS);
  const byId = new Map(nearby.map((entity) => [entity.id, entity]));
  const hits = slamHits(
    player.id,
    centre,
    nearby.map((entity) => ({ id: entity.id, location: entity.location, hostileToAttacker: !spares(entity, player) })),
  );
  for (const hit of hits) {
    const entity = byId.get(hit.id);
    if (entity === undefined) continue;
    push(entity, centre, SLAM_PUSH, SLAM_LIFT);
    strike(entity, player, hit.damage);
  }
  player.dimension.spawnParticle(SLAM_PARTICLE, centre);
  player.dimension.playSound(SLAM_SOUND, centre);
});
