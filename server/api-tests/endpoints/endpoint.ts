/** Who may call an endpoint. */
export type Access =
  /** Anyone, without a session: the sign-in steps and the development tools. */
  | 'public'
  /** Any valid session; no company in the path. */
  | 'signed-in'
  /** Any member of the company in the path (`/companies/{companyId}/…`). */
  | 'member'
  /** Only the owners, administrators and managers of the company in the path. */
  | 'manager'
  /** Only the owners and administrators of the company in the path. */
  | 'admin';

export type Method = 'GET' | 'POST' | 'PUT' | 'PATCH' | 'DELETE';

/**
 * One row of a feature's endpoint table. The tables drive the checks every endpoint must pass
 * (401 without a session, 403 from another company or for a non-administrator, 404 for a record
 * of another company), and together they must list every route of the server.
 */
export interface Endpoint {
  /** What it does, as failure messages name it. */
  name: string;
  method: Method;
  /** The route as the server lists it: `/companies/{companyId}/employees/{employeeId}`. */
  route: string;
  access: Access;
  /** A body the endpoint accepts, so that a refusal comes from the access rule, not the checks. */
  body?: unknown;
  /** A query the endpoint needs to answer (`period=2026-03`), added to every call. */
  query?: string;
}

/** The names of the route's `{…}` parameters, in order. */
export function routeParams(route: string): string[] {
  return [...route.matchAll(/\{([^}]+)\}/g)].map((match) => match[1] ?? '');
}

/**
 * The endpoint's path with each `{name}` replaced by `ids[name]`, URL-encoded, and the endpoint's
 * query when it has one.
 */
export function pathOf(endpoint: Endpoint, ids: Readonly<Record<string, string>>): string {
  const path = endpoint.route.replace(/\{([^}]+)\}/g, (_whole, name: string) => {
    const id = ids[name];
    if (id === undefined) throw new Error(`${endpoint.name}: no id for {${name}}`);
    return encodeURIComponent(id);
  });
  return endpoint.query === undefined ? path : `${path}?${endpoint.query}`;
}

export function isCompanyScoped(endpoint: Endpoint): boolean {
  return (
    endpoint.access === 'member' || endpoint.access === 'manager' || endpoint.access === 'admin'
  );
}
