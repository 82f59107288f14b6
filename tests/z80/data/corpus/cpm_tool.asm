; Ein CP/M-Programm: die Meldungen stehen hinter dem Aufruf, mit 00h am
; Ende. Die Ausgabe rettet alle Register und holt die Rueckkehradresse
; ueber den Stapel (LD HL,8 / ADD HL,SP); eine zweite Ausgabe holt sie mit
; POP HL und gibt jedes Zeichen ueber das BDOS aus; eine dritte, fuer
; Fehler, nimmt eine Fehlernummer hinter dem Aufruf und kehrt nicht zurueck.
BDOS    EQU 0005h
FCB     EQU 005Ch
        ORG 0100h
        LD SP,stack
        CALL print
        DEFM "XCOPY 1.3 - Dateien kopieren",0Dh,0Ah,0
        LD A,(FCB+1)
        CP ' '
        JR NZ,havename
        CALL print
        DEFM "Aufruf: XCOPY datei",0Dh,0Ah,0
        JP 0
havename:
        LD DE,FCB
        LD C,15
        CALL BDOS
        INC A
        JR NZ,opened
        CALL fail
        DEFB 1
opened: CALL say
        DEFM "Kopiere ...",0
        LD HL,0
        LD (count),HL
copy:   LD DE,FCB
        LD C,20
        CALL BDOS
        OR A
        JR NZ,done
        LD HL,(count)
        INC HL
        LD (count),HL
        LD A,'.'
        CALL conout
        JR copy
done:   CALL print
        DEFB 0Dh,0Ah
        DEFM "Fertig, Saetze: ",0
        LD HL,(count)
        CALL outdec
        LD DE,FCB
        LD C,16
        CALL BDOS
        INC A
        JR NZ,closed
        CALL fail
        DEFB 2
closed: CALL print
        DEFB 0Dh,0Ah,0
        JP 0

; Gibt den Text hinter dem Aufruf bis 00h aus und laesst alle Register.
print:  PUSH HL
        PUSH DE
        PUSH BC
        PUSH AF
        LD HL,8
        ADD HL,SP
        LD E,(HL)
        INC HL
        LD D,(HL)
pr1:    LD A,(DE)
        INC DE
        OR A
        JR Z,pr2
        CALL conout
        JR pr1
pr2:    LD (HL),D
        DEC HL
        LD (HL),E
        POP AF
        POP BC
        POP DE
        POP HL
        RET

; Dasselbe kuerzer: POP HL, jedes Zeichen ueber das BDOS.
say:    POP HL
sa1:    LD A,(HL)
        INC HL
        CP 0
        JR Z,sa2
        PUSH HL
        LD E,A
        LD C,2
        CALL BDOS
        POP HL
        JR sa1
sa2:    JP (HL)

; Fehlernummer hinter dem Aufruf: Meldung aus der Tabelle, dann Ende.
fail:   POP HL
        LD A,(HL)
        ADD A,A
        LD E,A
        LD D,0
        LD HL,errors-2
        ADD HL,DE
        LD E,(HL)
        INC HL
        LD D,(HL)
        LD C,9
        CALL BDOS
        JP 0

conout: PUSH HL
        PUSH DE
        PUSH BC
        LD E,A
        LD C,2
        CALL BDOS
        POP BC
        POP DE
        POP HL
        RET

outdec: LD DE,10000
        CALL digit
        LD DE,1000
        CALL digit
        LD DE,100
        CALL digit
        LD DE,10
        CALL digit
        LD A,L
        ADD A,'0'
        JP conout
digit:  LD A,'0'-1
dg1:    INC A
        OR A
        SBC HL,DE
        JR NC,dg1
        ADD HL,DE
        JP conout

errors: DEFW enofile,enoclose
enofile:
        DEFM "Datei fehlt$"
enoclose:
        DEFM "Schliessen misslungen$"
count:  DEFW 0
        DEFS 32
stack:
        END
