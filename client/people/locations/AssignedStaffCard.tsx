import { Link } from 'react-router';
import {
  DetailSection,
  ResourceStates,
  SectionCount,
  SectionSkeleton,
  type ResourceView,
} from '../../ui/kit';
import { employeeFullName, employeeInitials, type Employee } from '../staff';

/** The employees who may work and clock in at the location, whatever their status. */
export function AssignedStaffCard({ staff }: { staff: ResourceView<readonly Employee[]> }) {
  return (
    <DetailSection
      title="Staff assegnato"
      subtitle="Dipendenti che possono lavorare e timbrare in questa sede."
      aside={<SectionCount waiting={staff.waiting} value={staff.data?.length ?? null} />}
    >
      <ResourceStates
        resource={staff}
        skeleton={<SectionSkeleton />}
        errorTitle="Impossibile caricare lo staff"
        isEmpty={(employees) => employees.length === 0}
        empty={
          <p className="ui-muted">
            Nessun dipendente assegnato. Le assegnazioni si gestiscono dalla scheda Staff.
          </p>
        }
      >
        {(employees) => (
          <ul className="locations-list">
            {employees.map((employee) => (
              <li key={employee.id}>
                <Link
                  className="locations-row locations-row--link"
                  to={`/staff/${encodeURIComponent(employee.id)}`}
                >
                  <span className="ui-avatar ui-avatar--small" aria-hidden="true">
                    {employeeInitials(employee, false)}
                  </span>
                  <span className="locations-row__text">
                    <span className="locations-row__name">{employeeFullName(employee) || '—'}</span>
                    <span className="ui-muted">
                      {employee.jobTitle || 'Ruolo non impostato'}
                      {employee.email ? ` · ${employee.email}` : ''}
                    </span>
                  </span>
                </Link>
              </li>
            ))}
          </ul>
        )}
      </ResourceStates>
    </DetailSection>
  );
}
