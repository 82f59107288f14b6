; Der innere Interpreter eines FORTH: Woerterbuchkoepfe mit Verkettung und
; Namen, Codefelder als Worte, Doppelpunktdefinitionen als Listen von
; Codefeldadressen. Nur NEXT und die Primitiven sind Maschinencode.
        ORG 5000h
        JP cold
        DEFB 0,9,'F',0Dh
cold:   LD SP,1856h
        LD IX,rstack
        LD BC,main_body
        JP next
; NEXT: BC zeigt in die Liste, (BC) ist ein Codefeld, dessen Wort die Routine nennt.
next:   LD A,(BC)
        INC BC
        LD L,A
        LD A,(BC)
        INC BC
        LD H,A
nexthl: LD E,(HL)
        INC HL
        LD D,(HL)
        INC HL
        EX DE,HL
        JP (HL)
docol:  DEC IX
        LD (IX+0),B
        DEC IX
        LD (IX+0),C
        LD B,D
        LD C,E
        JP next
; Die Woerter: Verkettung, Name mit Bit 7 am Ende, Codefeld, Parameter.
h_exit: DEFW 0
        DEFM "EXI","T"+80h
exit:   DEFW exit_code
exit_code:
        LD C,(IX+0)
        INC IX
        LD B,(IX+0)
        INC IX
        JP next
h_lit:  DEFW h_exit
        DEFM "LI","T"+80h
lit:    DEFW lit_code
lit_code:
        LD A,(BC)
        INC BC
        LD L,A
        LD A,(BC)
        INC BC
        LD H,A
        PUSH HL
        JP next
h_emit: DEFW h_lit
        DEFM "EMI","T"+80h
emit:   DEFW emit_code
emit_code:
        POP HL
        LD A,L
        RST 10h
        JP next
h_key:  DEFW h_emit
        DEFM "KE","Y"+80h
key:    DEFW key_code
key_code:
        RST 08h
        LD L,A
        LD H,0
        PUSH HL
        JP next
h_dup:  DEFW h_key
        DEFM "DU","P"+80h
dup:    DEFW dup_code
dup_code:
        POP HL
        PUSH HL
        PUSH HL
        JP next
h_plus: DEFW h_dup
        DEFB '+'+80h
plus:   DEFW plus_code
plus_code:
        POP HL
        POP DE
        ADD HL,DE
        PUSH HL
        JP next
h_branch:
        DEFW h_plus
        DEFM "BRANC","H"+80h
branch: DEFW branch_code
branch_code:
        LD A,(BC)
        LD L,A
        INC BC
        LD A,(BC)
        LD B,A
        LD C,L
        JP next
h_star: DEFW h_branch
        DEFM "STA","R"+80h
star:   DEFW docol
        DEFW lit,42,emit,exit
h_echo: DEFW h_star
        DEFM "ECH","O"+80h
echo:   DEFW docol
        DEFW key,dup,emit,lit,1,plus,emit,exit
main_body:
        DEFW star,echo,branch,main_body
latest: DEFW h_echo
        DEFS 40
rstack:
        END
